#pragma once

#include "ui/theme/Theme.h"

#include <QIcon>

/// The symbol of this name in symbols.txt, sharp at any size. It follows the palette, and is null for an unknown name.
QIcon symbol(const QString &name, Tone tone = Tone::primary);
QIcon symbol(const QString &name, const QColor &color);

/// Any SVG file drawn as a symbol is: only its shape counts.
QIcon templateImage(const QString &path, Tone tone = Tone::primary);
QIcon templateImage(const QString &path, const QColor &color);
