#pragma once

#include <QFont>
#include <QPalette>

/// What a text or a symbol says by its colour.
enum class Tone { primary, secondary, tertiary, accent, success, warning, error };

enum class TextStyle { body, largeTitle, title, headline, callout, caption, monospaced };

/// Follows the desktop's light or dark preference. Where the desktop supplies no widget style or palette of its own,
/// it puts calmer ones in place of Qt's defaults. Call it once, before the first widget.
void installTheme();

/// Colours and fonts, all derived from the desktop's palette and font. Ask at painting time, so that they follow.
namespace Theme {

constexpr int cornerRadius = 8;
constexpr int controlRadius = 6;

QPalette lightPalette();
QPalette darkPalette();
bool isDark(const QPalette &palette);

QColor color(Tone tone, const QPalette &palette);
/// The ground of a group of rows.
QColor card(const QPalette &palette);
/// The text colour at this opacity, for lines and fills that work on any ground.
QColor shade(const QPalette &palette, double opacity);
inline QColor separator(const QPalette &palette) {
    return shade(palette, 0.11);
}

QFont font(TextStyle style);

/// A filled rounded rectangle with a sharp outline, which may be transparent.
void drawPanel(QPainter &painter, const QRectF &rect, double radius, const QColor &fill,
               const QColor &outline = Qt::transparent, double outlineWidth = 1);

} // namespace Theme
