#pragma once

#include <QImage>

// Pictures that tell entries of one application apart.

/// The source in shades of one colour.
QImage tintedVariant(const QImage &source, const QColor &color);
/// White letters on a tile of this colour.
QImage letteredVariant(const QString &letters, const QColor &color);
