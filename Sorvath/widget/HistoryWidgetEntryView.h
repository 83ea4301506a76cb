#pragma once

#include "platform/url/URL.h"

class QWidget;

struct WidgetEntry {
    /// Newest first.
    QList<URL> items;
    std::optional<QString> error;
};

enum class RowTransition { none, push };

QWidget *historyWidgetEntryView(const WidgetEntry &entry, RowTransition transition);
