/*
 * Gives the chooser's rows their keys and finds the row for a typed text.
 */
#include "app/chooser/model/RowKey.h"

#include "core/model/NadrixHandlerApp.h"

#include <QTextBoundaryFinder>

namespace {

QString firstCharacter(const QString &text) {
    // A letter with combining accents is several code units but counts as one character.
    return text.left(QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, text).toNextBoundary());
}

} // namespace

QList<RowKey> rowKeys(const QList<NadrixHandlerApp *> &apps) {
    QList<RowKey> keys;
    for (const NadrixHandlerApp *app : apps)
        keys.append({firstCharacter(app->customKey()), app->customKey().toUpper()});
    // The rows' own keys are all in place before digits are given out: if the third row claims 1,
    // the first goes without. The tenth row gets 0.
    for (int row = 0; row < std::min<qsizetype>(keys.size(), 10); ++row) {
        const QString digit = QString::number((row + 1) % 10);
        if (keys[row].character.isEmpty() && rowForTypedText(keys, digit) < 0)
            keys[row] = {digit, digit};
    }
    return keys;
}

int rowForTypedText(const QList<RowKey> &keys, const QString &text) {
    if (text.isEmpty())
        return -1;
    // With rows "a" and "A", typing "A" picks the second, because exact matches are tried on all
    // rows first.
    for (const auto sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int row = 0; row < keys.size(); ++row) {
            if (keys[row].character.compare(text, sensitivity) == 0)
                return row;
        }
    }
    return -1;
}
