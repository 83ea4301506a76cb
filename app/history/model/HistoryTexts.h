#pragma once

#include "core/model/NadrixHistoryItem.h"

// What the History window says about an item.

/// A failure outweighs how the application was chosen.
QString outcomeSymbol(const QString &launchKind, const QString &failure);
QString launchKindHelp(const QString &launchKind, const QString &failure);
QString outcomeExplanation(const NadrixHistoryItem &item);
/// These two are empty when there is nothing to tell.
QString modifiersText(const NadrixHistoryItem &item);
QString originText(const NadrixHistoryItem &item);
