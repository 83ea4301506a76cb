#include "platform/lzfse/Lzfse.h"
#include "platform/lzfse/BlockHeader.h"
#include "tests/platform/archive/Forgery.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

QByteArray noise(int size, int symbols = 256) {
    QRandomGenerator random(size);
    QByteArray bytes(size, '\0');
    std::ranges::generate(bytes, [&] { return char(random.bounded(symbols)); });
    return bytes;
}

} // namespace

TEST(Lzfse, DecodesTheStreamsOfAnotherEncoderAndPacksThemAboutAsWell) {
    const std::tuple<const char *, int, const char *> cases[] = {
        {"empty", 0, "e3b0c44298fc1c14"},           {"raw", 100, "d3304f71dc7d3e23"},
        {"lzvn", 3004, "7934e77c946c5518"},         {"bvx2-one-block", 4615, "bcc730aa81e0c858"},
        {"bvx2-zeros", 100000, "9192c25b734fcbad"}, {"bvx2-three-blocks", 262709, "401177b07c346728"}};
    for (const auto &[name, size, digest] : cases) {
        SCOPED_TRACE(name);
        const QByteArray stream = sample(QString(name) + ".lzfse");
        const QByteArray decoded = Lzfse::decode(stream, size);
        EXPECT_EQ(QCryptographicHash::hash(decoded, QCryptographicHash::Sha256).toHex().left(16), digest);
        EXPECT_LT(Lzfse::encode(decoded).size(), stream.size() * 1.1 + 200);

        EXPECT_THROW(Lzfse::decode(stream, size + 1), Error);
        EXPECT_THROW(Lzfse::decode(stream.chopped(1), size), Error);
    }
}

TEST(Lzfse, DecodesABlockWithAnUnpackedHeader) {
    const QByteArray stream = sample("bvx2-one-block.lzfse");
    ByteReader input(QByteArrayView(stream).sliced(4));
    const auto header = Lzfse::BlockHeader::read(input);
    QByteArray unpacked = "bvx1";
    const auto append = [&](const std::vector<int> &values, int size) {
        for (const int value : values)
            appendNumber(unpacked, value, size);
    };
    append({4615, 152 + 611, 280, 288, 152, 611, -5}, 4);
    append({890, 1002, 1004, 965}, 2);
    append({-6}, 4);
    append({63, 59, 9}, 2);
    for (const auto &frequencies : header.frequencies)
        append(frequencies, 2);
    append({0}, 2);
    EXPECT_EQ(Lzfse::decode(unpacked + stream.mid(173), 4615), Lzfse::decode(stream, 4615));
}

TEST(Lzfse, RoundTripsAtTheLimitsOfTheFormat) {
    const QByteArray mark = noise(64);
    const auto repeatedAt = [&](int distance) { return mark + QByteArray(distance - mark.size(), 'x') + mark; };
    QByteArrayList inputs{"", "a", "aaaaa", repeatedAt(262139), repeatedAt(262140), noise(100001), noise(200000, 3)};
    for (const int length : {314, 315, 316, 630, 2359, 2360, 2361, 40000})
        inputs.append(noise(length).repeated(2));
    for (const QByteArray &input : inputs)
        EXPECT_TRUE(Lzfse::decode(Lzfse::encode(input), input.size()) == input) << input.size();
}

TEST(Lzfse, RefusesShortBlockInstructionsThatReachOutside) {
    const auto decodes = [](const char *instructions) {
        const QByteArray payload = QByteArray::fromHex(instructions) + littleEndian(6, 8);
        const QByteArray stream = "bvxn" + littleEndian(4, 4) + littleEndian(payload.size(), 4) + payload + "bvx$";
        return errorOf([&] { EXPECT_EQ(Lzfse::decode(stream, 4), "aaaa"); }).isEmpty();
    };
    EXPECT_TRUE(decodes("0E 400161 16"));
    for (const char *instructions : {"400261", "400061", "4661", "480161", "EF61", "1E", "70", "D0"})
        EXPECT_FALSE(decodes(instructions)) << instructions;
}
