/*
 * Feeds mutated streams to the LZFSE decoder, and mutated data through the encoder and back.
 */
#include "platform/lzfse/Lzfse.h"
#include "tests/fuzz/Fuzzer.h"
#include "tests/platform/archive/Forgery.h"

TEST(Fuzz, LzfseDecoder) {
    // An LZFSE stream ends in a four-byte marker. Without it the first two samples run on into the
    // third, so the whole decodes to 100 + 3004 + 4615 = 7719 bytes.
    const QByteArray joined =
        sample("raw.lzfse").chopped(4) + sample("lzvn.lzfse").chopped(4) + sample("bvx2-one-block.lzfse");
    // Each input begins with the size that it is to decode to.
    fuzz(
        {.seeds = {littleEndian(3004, 2) + sample("lzvn.lzfse"), littleEndian(4615, 2) + sample("bvx2-one-block.lzfse"),
                   littleEndian(100 + 3004 + 4615, 2) + joined},
         .words = {"bvx1", "bvx2", "bvx-", "bvxn", "bvx$"},
         .run = [](const QByteArray &input) {
             // Two bytes allow sizes up to 65,535, and mutations of them ask for a size that the
             // stream does not have.
             const auto size = qsizetype(ByteReader(input).number(2));
             EXPECT_EQ(Lzfse::decode(QByteArrayView(input).sliced(2), size).size(), size);
         }});
}

TEST(Fuzz, LzfseRoundTrip) {
    fuzz({.seeds = {"abcabcabc", QByteArray(3000, '\0'), Lzfse::decode(sample("lzvn.lzfse"), 3004)},
          .run =
              [](const QByteArray &input) {
                  // Any bytes can be encoded, so even an Error, elsewhere a refusal, is a find
                  // here.
                  EXPECT_NO_THROW(EXPECT_TRUE(Lzfse::decode(Lzfse::encode(input), input.size()) == input));
              },
          .runs = 300});
}
