/*
 * Cleans text by replacing single UTF-16 units in place, so its length and the positions in it
 * stay the same.
 */
#include "platform/text/Unicode.h"

QString wellFormed(QString text) {
    for (qsizetype index = 0; index < text.size(); ++index) {
        // Steps over the low half as well, which would otherwise be judged alone. Of high, high,
        // low, only the first is replaced.
        if (text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
            ++index;
        else if (text.at(index).isSurrogate())
            text[index] = QChar::ReplacementCharacter;
    }
    return text;
}

QString visibleControls(QString text) {
    // Signs that the usual fonts have; those made for each control are missing from most.
    constexpr char16_t lineBreakSign = 0x21B5, nextLine = 0x85;
    for (QChar &character : text) {
        const QChar::Category category = character.category();
        // Line breaks must be tested first, because "\n" and U+0085 are control characters too.
        // "\r\n" becomes two signs, and a tab U+FFFD.
        if (QStringView(u"\n\r\v\f").contains(character) || character.unicode() == nextLine ||
            category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            character = QChar(lineBreakSign);
        else if (category == QChar::Other_Control)
            character = QChar::ReplacementCharacter;
    }
    return text;
}
