#include "app/rules/model/Sorting.h"

#include "core/store/ObjectContext.h"

#include <QCollator>

QStringList inPlainOrder(QStringList texts) {
    std::ranges::stable_sort(
        texts, {}, [](const QString &text) { return text.normalized(QString::NormalizationForm_C).toStdU32String(); });
    return texts;
}

QList<NadrixFocusHint *> focusHintsByName(const ObjectContext &objects) {
    // The collator of the C locale knows no numbers.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    QList<NadrixFocusHint *> hints = objects.fetch<NadrixFocusHint>();
    std::ranges::stable_sort(hints, collator, [](const NadrixFocusHint *hint) { return hint->name(); });
    return hints;
}
