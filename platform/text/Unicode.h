#pragma once

#include <QString>

/// The text with U+FFFD for each half of a surrogate pair that stands alone, which has no UTF-8 form. Browsers and
/// JavaScript read such text so.
QString wellFormed(QString text);
