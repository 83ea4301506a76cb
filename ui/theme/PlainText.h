#pragma once

#include <QString>

// Qt reads markup into tool tips and mnemonics into titles. These keep text from outside as it is.

QString plainToolTip(const QString &text);
/// For a menu item or a button.
QString plainTitle(const QString &text);
