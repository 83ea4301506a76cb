/*
 * Sorts texts by bare code point, and focus hints by name through sortedByName().
 */
#include "app/rules/model/Sorting.h"

#include "core/store/ObjectContext.h"
#include "platform/text/Collation.h"

QStringList inPlainOrder(QStringList texts) {
    // Composed form makes both spellings of "é" sort alike; UTF-32 avoids UTF-16 order, which puts
    // surrogate pairs before U+E000.
    std::ranges::stable_sort(
        texts, {}, [](const QString &text) { return text.normalized(QString::NormalizationForm_C).toStdU32String(); });
    return texts;
}

QList<NadrixFocusHint *> focusHintsByName(const ObjectContext &objects) {
    return sortedByName(objects.fetch<NadrixFocusHint>(), [](const NadrixFocusHint *hint) { return hint->name(); });
}
