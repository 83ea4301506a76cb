/*
 * Keeps the derived columns of a history item in step: assigning `url` or `timestamp` ends in
 * attributeChanged(), which fills in the others.
 */
#include "core/model/NadrixHistoryItem.h"

QString NadrixHistoryItem::timestampTime(const QDateTime &timestamp) {
    return timestamp.toLocalTime().toString("HH:mm:ss");
}

QString NadrixHistoryItem::foldedForSearch(const QString &text) {
    // Decomposing comes first: "É" becomes "E" and a combining accent, which the filter can then
    // drop, leaving "e".
    return text.normalized(QString::NormalizationForm_D)
        .removeIf([](QChar character) { return character.category() == QChar::Mark_NonSpacing; })
        .toCaseFolded();
}

void NadrixHistoryItem::attributeChanged(const AttributeBase &attribute) {
    if (&attribute == &url) {
        urlRepresentation = url() ? url()->userFriendlyRepresentation() : QString();
        // Beyond ASCII, UTF-8 needs more bytes than UTF-16 has units: "é" is 2 bytes but 1 unit.
        const bool isASCII = urlRepresentation().toUtf8().size() == urlRepresentation().size();
        searchText = isASCII ? QString() : foldedForSearch(urlRepresentation());
    } else if (&attribute == &timestamp) {
        day = timestamp().toLocalTime().date().toString(Qt::ISODate);
    }
}
