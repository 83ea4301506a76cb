#pragma once

#include "core/model/NadrixFocusHint.h"

/// By code point, whatever the language: upper case comes first.
QStringList inPlainOrder(QStringList texts);

QList<NadrixFocusHint *> focusHintsByName(const ObjectContext &objects);
