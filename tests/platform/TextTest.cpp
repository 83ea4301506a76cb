/*
 * Covers the small tools for text: filling in placeholders, isolating text of the other direction,
 * showing control characters, translating, reading numbers and logging. Most tests are tables of
 * an input and its exact result. Those for translations also run the extraction script and
 * gettext's tools, so that the texts in the code and the catalogue are compared with each other.
 */
#include "platform/bundle/Bundle.h"
#include "platform/log/Logger.h"
#include "platform/text/Direction.h"
#include "platform/text/Localized.h"
#include "platform/text/Numbers.h"
#include "platform/text/Unicode.h"
#include "tests/support/Testing.h"

#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>

TEST(Format, FillsPlaceholdersWithoutReadingValuesAgain) {
    // The values contain placeholders themselves. Filling in one after the other would replace the
    // "%@" of the first value or the "%1" of the second; here they come out untouched.
    EXPECT_EQ(formatted("%@ then %@, %lld%%", {"a%20b%@", Error("%1"), 7}), "a%20b%@ then %1, 7%");
    EXPECT_EQ(formatted("%2$@ before %1$@", {"a", "b"}), "b before a");
}

TEST(Direction, OutsideTextIsIsolatedOnlyWhereItCouldTurnItsSurroundings) {
    // In order, these begin an isolate, end it, force right to left, and are a letter written from
    // right to left.
    const QString isolate(QChar(0x2068)), pop(QChar(0x2069)), override(QChar(0x202E)), hebrew(QChar(0x05D0));
    const std::pair<QString, QString> cases[] = {
        {"example.com", "example.com"},
        {QString("a") + override + "bc", isolate + "a" + override + "bc" + pop},
        {hebrew + "1", isolate + hebrew + "1" + pop},
        // Its own end of an isolate that it never began would end ours; one it leaves open, we end.
        {QString("a") + pop + override, isolate + "a" + override + pop},
        {QString("a") + isolate + "b", isolate + "a" + isolate + "b" + pop + pop},
    };
    // A text with none of these is returned unchanged. In the fourth case the stray end is
    // dropped, and in the last a second end is added: one for the text's own isolate, one for
    // ours.
    for (const auto &[text, shown] : cases)
        EXPECT_EQ(directionIsolated(text), shown) << qPrintable(text);
    // localized isolates the values it fills in, each by itself: the first needs it, "Vim" does
    // not.
    EXPECT_EQ(localized("Open %@ with %@?", QString("x") + override, "Vim"),
              QString("Open ") + isolate + "x" + override + pop + " with Vim?");
}

TEST(Unicode, ControlsInQuotedTextBecomeVisibleSignsOnOneLine) {
    // Each control character becomes one sign, so two line breaks give two arrows. Unicode's line
    // and paragraph separators and U+0085 count as line breaks, while a tab is replaced like any
    // other control.
    const QString lineBreak(QChar(0x21B5)), replaced(QChar::ReplacementCharacter);
    const std::pair<QString, QString> cases[] = {
        {QString::fromUtf8("Tidy \u00e9\u05d0"), QString::fromUtf8("Tidy \u00e9\u05d0")},
        {"Tidy\n\nSafe.\r\v\f", "Tidy" + lineBreak + lineBreak + "Safe." + lineBreak.repeated(3)},
        {QString("a") + QChar(0x2028) + QChar(0x2029) + QChar(0x85) + "b", "a" + lineBreak.repeated(3) + "b"},
        {QString("a\t") + QChar(0) + QChar(0x7f) + QChar(0x9b) + "b", "a" + replaced.repeated(4) + "b"},
    };
    for (const auto &[text, shown] : cases)
        EXPECT_EQ(visibleControls(text), shown) << qPrintable(text);
}

TEST(Translations, TheEnglishCatalogueRewordsWhatWouldMislead) {
    // The catalogue must be installed first, as localized otherwise gives the text back as it
    // stands in the code.
    installTranslations(Bundle::contentsPath("Resources/translations"));
    EXPECT_EQ(localized("macOS does not recognize \"%@\" as a file extension.", "x"),
              "The system does not recognize \"x\" as a file extension.");
}

TEST(Translations, EveryRewordingIsInUseAndNoTextSpeaksOfAnotherSystem) {
    const auto keysOf = [](const QByteArray &catalogue) {
        // Long texts are spread over several quoted lines even without wrapping, when they contain
        // line breaks. Joining the pieces puts each msgid on one line, so that the filter sees the
        // whole of it.
        const QString joined = run({"msgcat", "--no-wrap", "-"}, catalogue).standardOutput.replace("\"\n\"", "");
        return joined.split('\n').filter(QRegularExpression("^msgid "));
    };
    const QStringList used = keysOf(run({sourcePath("scripts/extract-texts")}).standardOutput);
    const QStringList reworded = keysOf(readFile(sourcePath("translations/en.po")));
    // The header of a catalogue has an empty msgid that counts as a key too, so more than one is
    // needed for the loops to check anything.
    ASSERT_GT(reworded.size(), 1);
    // A rewording whose text has since changed in the code would silently stop working, so each
    // key must still be among the extracted ones. The second loop looks the other way, for texts
    // that name the other system and have no rewording.
    for (const QString &key : reworded)
        EXPECT_TRUE(used.contains(key)) << qUtf8Printable(key);
    for (const QString &key : used.filter(QRegularExpression(R"(macOS|\bMac\b|iCloud|Finder|[⌘⌥⌃])")))
        EXPECT_TRUE(reworded.contains(key)) << qUtf8Printable(key);
}

TEST(Translations, AKeyKeepsOneMeaningOfAWordApart) {
    const char *key = "AddFileHandler.FilenameExtension";
    // Without a catalogue the English text is shown, never the key.
    EXPECT_EQ(localizedByKey(key, "Extension"), "Extension");
    EXPECT_THAT(run({sourcePath("scripts/extract-texts")}).standardOutput.toStdString(),
                testing::HasSubstr("msgctxt \"AddFileHandler.FilenameExtension\"\nmsgid \"Extension\"\n"));

    // What the extraction writes is what a catalogue built from it is looked up by.
    const QTemporaryDir folder;
    // Uses the same msgctxt and msgid lines that the extraction was just seen to write. If the
    // lookup used another context, the new wording would not be found.
    writeFile(folder.filePath("nadrix_en.po"),
              "msgctxt \"AddFileHandler.FilenameExtension\"\nmsgid \"Extension\"\nmsgstr \"Filename extension\"\n");
    const QString lconvert = QLibraryInfo::path(QLibraryInfo::BinariesPath) + "/lconvert";
    ASSERT_EQ(run({lconvert, "-o", folder.filePath("nadrix_en.qm"), folder.filePath("nadrix_en.po")}).exitCode, 0);
    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(folder.filePath("nadrix_en.qm")));
    QCoreApplication::installTranslator(&catalogue);
    EXPECT_EQ(localizedByKey(key, "Extension"), "Filename extension");
    // The same word without a key has no context, so the translation does not reach it.
    EXPECT_EQ(localized("Extension"), "Extension");
    // Translators belong to the whole application and would otherwise still be asked after this
    // test.
    QCoreApplication::removeTranslator(&catalogue);
}

TEST(Numbers, ADecimalIntegerIsThatAndNothingAround) {
    // A sign is allowed, but spaces, fractions, hexadecimal and digits of other scripts are not.
    // The largest 64-bit number is read, and one more gives nothing instead of wrapping round.
    const std::pair<QString, std::optional<qint64>> cases[] = {{"512", 512},
                                                               {"+512", 512},
                                                               {"-3", -3},
                                                               {"4.3", {}},
                                                               {"", {}},
                                                               {" 512", {}},
                                                               {"512 ", {}},
                                                               {"9223372036854775807", INT64_MAX},
                                                               {"9223372036854775808", {}},
                                                               {"٥١٢", {}},
                                                               {"0x20", {}}};
    for (const auto &[text, number] : cases)
        EXPECT_EQ(decimalInteger(text), number) << qPrintable(text);
}

TEST(Logger, PrivateAndHashedValuesNeverAppearInClear) {
    const Logger logger("Test");
    // A string is shown only when it is marked public, while a plain number appears as it is.
    logger.debug("%{public}s %s %d", "shown", "secret", 3);
    // The same value logged twice must give the same hash and another value a different one, so
    // that entries can be matched without showing what they hold.
    for (const char *hint : {"secret", "secret", "other"})
        logger.debug("%{sensitive,mask.hash}s", hint);

    // The indexes count from the oldest entry, so the store has to be empty when the test begins.
    const auto entries = LogStore::shared().entries();
    EXPECT_EQ(entries[0].message, "shown <private> 3");
    EXPECT_EQ(entries[1].message, entries[2].message);
    EXPECT_NE(entries[2].message, entries[3].message);
    EXPECT_FALSE(logText().contains("secret"));
}

TEST(Logger, TheStoreKeepsOnlyTheNewest) {
    // Writes one message more than fits, numbered from 0 up to the capacity. Number 0 is pushed
    // out and "1" becomes the oldest.
    for (size_t number = 0; number <= LogStore::capacity; ++number)
        applicationLogger.debug("%d", number);
    const auto entries = LogStore::shared().entries();
    EXPECT_EQ(size_t(entries.size()), LogStore::capacity);
    EXPECT_EQ(entries.first().message, "1");
}
