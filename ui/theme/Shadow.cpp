#include "ui/theme/Shadow.h"

#include <QPainter>

#include <cmath>

namespace {

/// The profile of a Gaussian blur, from the centre of a corner outwards.
QGradientStops falloff(double cornerRadius, double blur, double opacity) {
    constexpr int steps = 8;
    const double reach = cornerRadius + 2 * blur;
    QGradientStops stops{{std::max(cornerRadius - 1, 0.0) / reach, Qt::transparent}};
    for (int step = 0; step < steps; ++step) {
        const double distance = 2 * blur * step / steps;
        const double alpha = opacity / 2 * std::erfc(distance / (1.2 * blur));
        stops.append({(cornerRadius + distance) / reach, QColor::fromRgbF(0, 0, 0, float(alpha))});
    }
    return stops << QGradientStop(1, Qt::transparent);
}

} // namespace

// Four corners and four edges of gradients cost far less than blurring an image.
void drawShadow(QPainter &painter, const QRectF &rect, double cornerRadius, double blur, double opacity) {
    if (blur <= 0)
        return;
    const QGradientStops stops = falloff(cornerRadius, blur, opacity);
    const double reach = cornerRadius + 2 * blur;
    const auto fill = [&](const QPointF &from, const QPointF &to, QGradient gradient) {
        gradient.setStops(stops);
        painter.fillRect(QRectF(from, to).normalized(), gradient);
    };
    const QRectF core = rect.adjusted(cornerRadius, cornerRadius, -cornerRadius, -cornerRadius);
    const QPointF corners[] = {core.topLeft(), core.topRight(), core.bottomRight(), core.bottomLeft()};
    const QPointF outwards[] = {{0, -reach}, {reach, 0}, {0, reach}, {-reach, 0}};

    painter.save();
    // Smooth edges would show as seams between the pieces.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int side = 0; side < 4; ++side) {
        const QPointF start = corners[side], end = corners[(side + 1) % 4];
        fill(start, end + outwards[side], QLinearGradient(start, start + outwards[side]));
        fill(end, end + outwards[side] + outwards[(side + 1) % 4], QRadialGradient(end, reach));
    }
    painter.restore();
}
