#pragma once

#include "core/model/NadrixHistoryItem.h"

// What the History window says about an item.

QString outcomeSymbol(const QString &launchKind);
QString launchKindHelp(const QString &launchKind);
QString outcomeExplanation(const NadrixHistoryItem &item);
/// These two are empty when there is nothing to tell.
QString modifiersText(const NadrixHistoryItem &item);
QString originText(const NadrixHistoryItem &item);
