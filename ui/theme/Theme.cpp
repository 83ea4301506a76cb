/*
 * Chooses the application's style and palette at start, and derives colours, fonts and panels for
 * widgets and for FlatStyle. installTheme() needs a running QApplication and steps back where the
 * desktop brings its own look. The colour functions work from the palette they are given, so they
 * also suit a desktop's palette; font() starts from the application's font.
 */
#include "ui/theme/Theme.h"

#include "platform/appearance/Appearance.h"
#include "ui/theme/FlatStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QStandardPaths>
#include <QToolTip>

namespace {

// A share of 0 gives `from`, 1 gives `to`. The result is opaque whatever the alpha of either.
QColor mixed(const QColor &from, const QColor &to, float share) {
    const auto mix = [share](float a, float b) { return a + (b - a) * share; };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

QPalette makePalette(const QColor &window, const QColor &base, const QColor &button, const QColor &text,
                     const QColor &link) {
    QPalette palette(button, window);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, mixed(base, text, 0.03F));
    palette.setColor(QPalette::ToolTipBase, button);
    palette.setColor(QPalette::PlaceholderText, mixed(text, base, 0.5F));
    palette.setColor(QPalette::Highlight, QColor(0x2f6fde));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, link);
    palette.setColor(QPalette::LinkVisited, link);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(role, text);
        // Must follow the line above, which sets the role in every colour group, Disabled
        // included.
        palette.setColor(QPalette::Disabled, role, mixed(text, window, 0.6F));
    }
    return palette;
}

/// A bare window manager names no icon theme, and "hicolor" alone has no icons for file types.
void ensureIconTheme() {
    if (!QIcon::themeName().isEmpty() && QIcon::themeName() != "hicolor")
        return;
    // The first theme with an index file wins; if neither is installed, the setting stays as it
    // is.
    for (const QString theme : {"Adwaita", "breeze"}) {
        if (!QStandardPaths::locate(QStandardPaths::GenericDataLocation, "icons/" + theme + "/index.theme").isEmpty())
            return QIcon::setThemeName(theme);
    }
}

} // namespace

void installTheme() {
    ensureIconTheme();
    const QPalette desktop = QApplication::palette();
    const bool isQtDefault = QApplication::style()->name() == "fusion";
    // Compared before setStyle() replaces the style. Any style but Fusion, or a window colour
    // other than Fusion's standard one, counts as the desktop's own palette, which is then kept.
    const bool hasOwnPalette = !isQtDefault || desktop.window() != QApplication::style()->standardPalette().window();
    if (isQtDefault)
        QApplication::setStyle(new FlatStyle);
    if (hasOwnPalette)
        return;

    auto *appearance = new Appearance(qApp);
    appearance->prefersDark.observe(qApp, [appearance] {
        QApplication::setPalette(appearance->prefersDark() ? Theme::darkPalette() : Theme::lightPalette());
        // Tool tips have a palette of their own, which has to be set as well.
        QToolTip::setPalette(QApplication::palette());
    });
}

namespace Theme {

QPalette lightPalette() {
    return makePalette(0xf3f3f5, Qt::white, 0xfcfcfd, 0x1f2023, 0x1f62d6);
}

QPalette darkPalette() {
    return makePalette(0x242528, 0x1c1d1f, 0x414247, 0xececee, 0x78acff);
}

bool isDark(const QPalette &palette) {
    // Lightness runs from 0 to 255. The palettes above lie far from the limit, with about 38 for
    // the dark window and 244 for the light one.
    return palette.window().color().lightness() < 128;
}

QColor color(Tone tone, const QPalette &palette) {
    // The fixed colours come in two versions for contrast with the window. The others are read
    // from the palette's current colour group, which Label::setTone() sets to Active before it
    // calls this.
    const bool dark = isDark(palette);
    switch (tone) {
    case Tone::primary:
        break;
    case Tone::secondary:
        return mixed(palette.text().color(), palette.window().color(), 0.35F);
    case Tone::tertiary:
        return mixed(palette.text().color(), palette.window().color(), 0.52F);
    case Tone::accent:
        return palette.link().color();
    case Tone::success:
        return dark ? 0x5fd07f : 0x1c8139;
    case Tone::warning:
        return dark ? 0xf6b73c : 0xb86a00;
    case Tone::error:
        return dark ? 0xff7b72 : 0xcc2b2b;
    }
    return palette.text().color();
}

QColor card(const QPalette &palette) {
    // A dark card is raised by mixing 5% white into the window colour; a light one takes the base
    // colour.
    return isDark(palette) ? mixed(palette.window().color(), Qt::white, 0.05F)
                           : palette.color(QPalette::Active, QPalette::Base);
}

// The translucent text colour darkens a light surface and lightens a dark one, so callers need no
// case for either. The opacity runs from 0 to 1.
QColor shade(const QPalette &palette, double opacity) {
    QColor color = palette.color(QPalette::Active, QPalette::Text);
    color.setAlphaF(float(opacity));
    return color;
}

QFont font(TextStyle style) {
    const auto scaled = [](double factor, QFont::Weight weight = QFont::Normal) {
        QFont font = QApplication::font();
        // QFontInfo gives the size in points even for a font set in pixels, whose own pointSizeF()
        // is -1. From 10 points, a title gets 13.5.
        font.setPointSizeF(QFontInfo(font).pointSizeF() * factor);
        font.setWeight(weight);
        return font;
    };
    switch (style) {
    case TextStyle::body:
        break;
    case TextStyle::largeTitle:
        return scaled(1.9, QFont::DemiBold);
    case TextStyle::title:
        return scaled(1.35, QFont::DemiBold);
    case TextStyle::headline:
        return scaled(1, QFont::DemiBold);
    case TextStyle::callout:
        return scaled(0.95);
    case TextStyle::caption:
        return scaled(0.87);
    case TextStyle::monospaced:
        QFont font = scaled(0.95);
        font.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
        font.setStyleHint(QFont::Monospace);
        return font;
    }
    return QApplication::font();
}

void drawPanel(QPainter &painter, const QRectF &rect, double radius, const QColor &fill, const QColor &outline,
               double outlineWidth) {
    // A pen straddles its path, so half its width is taken off to keep the outline inside `rect`.
    // With a width of 2 and a radius of 6, the path moves in by 1 and its radius becomes 5. A
    // transparent outline takes no room.
    const double inset = outline.alpha() ? outlineWidth / 2 : 0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(outline.alpha() ? QPen(outline, outlineWidth) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    painter.restore();
}

} // namespace Theme
