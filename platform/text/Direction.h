#pragma once

#include <QString>

/// Text from outside, such as a host or a file name, kept from turning round what stands after it: one that holds a
/// right-to-left letter or a direction control comes back between the marks that isolate its direction, and every
/// other text as it is.
QString directionIsolated(const QString &text);
