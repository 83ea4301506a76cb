#pragma once

#include <QCollator>

/// As people sort names: without letter case, and numbers by their value. Equal names keep their order.
template <typename T, typename Name>
QList<T> sortedByName(QList<T> items, Name nameOf) {
    // The collator of the C locale knows no numbers.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::ranges::stable_sort(items, collator, nameOf);
    return items;
}
