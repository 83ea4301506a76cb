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
