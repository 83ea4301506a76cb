/*
 * Wraps text that could change the writing direction in a first strong isolate, and balances the
 * isolates it already holds so that the outer one ends exactly at its end. Text without such
 * characters skips the rebuilding.
 */
#include "platform/text/Direction.h"

#include <algorithm>

namespace {

constexpr char16_t firstStrongIsolate = 0x2068, popDirectionalIsolate = 0x2069;

// Embeddings and overrides count too, but only isolates need balancing below: the PDI that closes
// an isolate also ends the embeddings opened in it.
bool turnsDirection(char32_t character) {
    switch (QChar::direction(character)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirPDF:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

} // namespace

QString directionIsolated(const QString &text) {
    const QList<uint> characters = text.toUcs4();
    if (std::ranges::none_of(characters, turnsDirection))
        return text;
    // An isolate of the text's own that it ends too early would let the rest out; one it leaves open, the text after.
    QString isolated{QChar(firstStrongIsolate)};
    // Isolates of the text's own that are still open. With an LRI left open this ends at 1, and
    // two PDIs are appended; a stray PDI at 0 is dropped.
    int open = 0;
    for (const char32_t character : characters) {
        const QChar::Direction direction = QChar::direction(character);
        if (direction == QChar::DirPDI && open == 0)
            continue;
        if (direction == QChar::DirLRI || direction == QChar::DirRLI || direction == QChar::DirFSI)
            ++open;
        else if (direction == QChar::DirPDI)
            --open;
        isolated += QString::fromUcs4(&character, 1);
    }
    return isolated + QString(open + 1, QChar(popDirectionalIsolate));
}
