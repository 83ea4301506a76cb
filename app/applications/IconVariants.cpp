/*
 * Makes two kinds of icon picture from a colour: an existing image recoloured through a table of
 * shades, and letters painted on a gradient tile.
 */
#include "app/applications/IconVariants.h"

#include <QPainter>

#include <array>
#include <span>

namespace {
constexpr int side = 192;
}

QImage tintedVariant(const QImage &source, const QColor &color) {
    std::array<QRgb, 256> shades;
    // Gray 0 maps to lightness 30 and gray 255 to 255, so black still shows the hue. The mask
    // drops the shade's alpha, which leaves room for the pixel's own.
    for (int gray = 0; gray < 256; ++gray)
        shades[gray] = QColor::fromHsl(color.hslHue(), color.hslSaturation(), 30 + gray * 225 / 255).rgb() & RGB_MASK;

    QImage image =
        source.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    // With four bytes a pixel the rows have no padding, so one span covers the image.
    for (QRgb &pixel : std::span(reinterpret_cast<QRgb *>(image.bits()), size_t(image.width()) * image.height()))
        pixel = shades[qGray(pixel)] | (pixel & ~RGB_MASK);
    return image;
}

QImage letteredVariant(const QString &letters, const QColor &color) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, side);
    ground.setStops({{0, color.lighter(115)}, {1, color.darker(115)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawRoundedRect(image.rect(), 0.21 * side, 0.21 * side);

    QFont font;
    font.setBold(true);
    font.setPixelSize(side * 5 / 8);
    // Too wide a text shrinks in proportion: 306 pixels in a room of 153 turn size 120 into 60.
    if (const int width = QFontMetrics(font).horizontalAdvance(letters), room = side * 4 / 5; width > room)
        font.setPixelSize(std::max(font.pixelSize() * room / width, 1));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, letters);
    return image;
}
