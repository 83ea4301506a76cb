#pragma once

#include "core/model/NadrixFocusHint.h"

/// By code point, whatever the language: upper case comes first.
QStringList inPlainOrder(QStringList texts);

/// As people sort names: without letter case, and numbers by their value.
QList<NadrixFocusHint *> focusHintsByName(const ObjectContext &objects);
