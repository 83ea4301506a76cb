#include "platform/text/Unicode.h"

QString wellFormed(QString text) {
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
            ++index;
        else if (text.at(index).isSurrogate())
            text[index] = QChar::ReplacementCharacter;
    }
    return text;
}

QString visibleControls(QString text) {
    constexpr char16_t controlPictures = 0x2400, deletePicture = 0x2421, newlinePicture = 0x2424, nextLine = 0x85;
    for (QChar &character : text) {
        const QChar::Category category = character.category();
        if (character.unicode() < 0x20)
            character = QChar(controlPictures + character.unicode());
        else if (character.unicode() == 0x7f)
            character = QChar(deletePicture);
        else if (character.unicode() == nextLine || category == QChar::Separator_Line ||
                 category == QChar::Separator_Paragraph)
            character = QChar(newlinePicture);
        else if (category == QChar::Other_Control)
            character = QChar::ReplacementCharacter;
    }
    return text;
}
