#include "ui/theme/Shadow.h"

#include <QPainter>

#include <cmath>

void drawShadow(QPainter &painter, const QRectF &rect, double cornerRadius, double blur, double opacity) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Rings with the profile of a Gaussian blur cost far less than blurring an image.
    for (int ring = 0; ring < 2 * blur; ++ring) {
        const double distance = ring + 0.5;
        painter.setPen(QColor::fromRgbF(0, 0, 0, float(opacity / 2 * std::erfc(distance / (1.2 * blur)))));
        painter.drawRoundedRect(rect.adjusted(-distance, -distance, distance, distance), cornerRadius + distance,
                                cornerRadius + distance);
    }
    painter.restore();
}
