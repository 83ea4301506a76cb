#pragma once

#include <QString>

/// The text with U+FFFD for each half of a surrogate pair that stands alone, which has no UTF-8 form. Browsers and
/// JavaScript read such text so.
QString wellFormed(QString text);

/// Text from outside, such as a name in a backup, kept on one line where it is quoted: each line break becomes "↵" and
/// every other control character U+FFFD, so that it cannot pass for the program's own layout.
QString visibleControls(QString text);
