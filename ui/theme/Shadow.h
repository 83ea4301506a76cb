#pragma once

#include <QRectF>

class QPainter;

/// The soft black shadow around a rounded rectangle, which the caller then paints. It reaches twice as far as `blur`.
void drawShadow(QPainter &painter, const QRectF &rect, double cornerRadius, double blur, double opacity = 0.33);
