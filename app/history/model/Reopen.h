#pragma once

#include "core/model/NadrixHistoryItem.h"

/// Hands each item to the system's default application. A file that cannot be opened gets an alert, and the others
/// still open.
void openHistoryItems(const QList<HistoryItemPtr> &items);
