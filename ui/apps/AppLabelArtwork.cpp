/*
 * Lays out and paints an icon with a name and an optional smaller detail text, all copied in the
 * constructor. The size methods go through sizeThatFits() and textSize() to nameLines(), and
 * paint() measures with the same helpers before it hands the lines to paintTexts(), so both sides
 * must change together. Eliding happens only in paintLine(), at the very end; until then the texts
 * are whole and may be wider than their room.
 */
#include "ui/apps/AppLabelArtwork.h"

#include "core/model/NadrixHandlerApp.h"
#include "platform/text/Direction.h"
#include "ui/theme/Theme.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace {

constexpr int textSpacing = 4;
constexpr int lineSpacing = 2;

QFont detailFont() {
    return Theme::font(TextStyle::caption);
}

// Rounded up, because a box of 80 for an advance of 80.3 would make paintLine() elide a text that
// was measured to fit.
int widthOf(const QString &text, const QFont &font) {
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}

void paintLine(QPainter &painter, const QString &text, const QFont &font, const QPoint &baseline, int width) {
    painter.setFont(font);
    painter.drawText(baseline, QFontMetricsF(font).elidedText(directionIsolated(text), Qt::ElideRight, width));
}

} // namespace

// With the detail beside it, the name is held to one line; otherwise the count is at least 1,
// which nameLines() needs to reach its last line and stop.
AppLabelArtwork::AppLabelArtwork(const NadrixHandlerApp &app, const AppLabelOptions &options)
    : m_icon(app),
      m_side(int(options.size)),
      m_isLabelHorizontal(options.isLabelHorizontal.value_or(options.size <= AppSelectionDialogSize::large)),
      m_isIconHorizontal(options.isIconHorizontal),
      m_nameLines(m_isLabelHorizontal ? 1 : std::max(1, options.nameLines)),
      m_name(app.appName()) {
    if (!app.browserUseProfiles() && !app.browserProfilePrivate())
        return;
    if (!app.customName()) {
        m_detail = app.profileLabel();
        if (m_isLabelHorizontal && !m_detail.isEmpty())
            m_detail.prepend("— ");
    } else if (app.name().startsWith(app.appOriginalName())) {
        // The name "Browser Work" with the original name "Browser" is split into "Browser" and the
        // detail "Work". A custom name that begins otherwise keeps appName() and gets no detail.
        m_name = app.appOriginalName();
        m_detail = app.name().mid(m_name.size()).trimmed();
    }
}

int AppLabelArtwork::iconSpacing() const {
    const QSizeF overhang = AppIconArtwork::badgeOverhang(m_side);
    // The integer division sets a floor that grows with the icon: 48 / 12 is 4, so the horizontal
    // gap is then at least 9.
    return m_isIconHorizontal ? 5 + std::max(qCeil(overhang.width()), m_side / 12) : 2 + qCeil(overhang.height());
}

QStringList AppLabelArtwork::nameLines(const QFont &font, int width) const {
    if (m_nameLines == 1 || widthOf(m_name, font) <= width)
        return {m_name};
    // At the spaces, and the rest on the last line, which is cut short when it must be.
    QTextLayout layout(m_name, font);
    layout.setTextOption(QTextOption(Qt::AlignLeft));
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before textLength() is read, since it decides where the line
        // breaks.
        line.setLineWidth(width);
        // With two lines allowed, this holds as soon as one is stored: the second takes everything
        // from its start, however long.
        if (lines.size() == m_nameLines - 1) {
            lines.append(m_name.mid(line.textStart()).trimmed());
            break;
        }
        lines.append(m_name.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QSize AppLabelArtwork::textSize(const QFont &font, int width) const {
    const QStringList lines = nameLines(font, width);
    QSize name(0, QFontMetrics(font).height() * int(lines.size()));
    for (const QString &line : lines)
        name.setWidth(std::max(name.width(), widthOf(line, font)));
    if (m_detail.isEmpty())
        return name;
    const QSize detail(widthOf(m_detail, detailFont()), QFontMetrics(detailFont()).height());
    if (m_isLabelHorizontal)
        return {name.width() + textSpacing + detail.width(), name.height()};
    return {std::max(name.width(), detail.width()), name.height() + lineSpacing + detail.height()};
}

QSize AppLabelArtwork::naturalSize(const QFont &font) const {
    return sizeThatFits(font, QWIDGETSIZE_MAX);
}

QSize AppLabelArtwork::sizeThatFits(const QFont &font, int width) const {
    const int room = m_isIconHorizontal ? width - m_side - iconSpacing() : width;
    const QSize text = textSize(font, room).boundedTo({room, QWIDGETSIZE_MAX});
    if (m_isIconHorizontal)
        return {m_side + iconSpacing() + text.width(), std::max(m_side, text.height())};
    return {std::max(m_side, text.width()), m_side + iconSpacing() + text.height()};
}

void AppLabelArtwork::paint(QPainter &painter, const QRect &frame, const QFont &font, const QPalette &palette,
                            QPalette::ColorRole textRole) const {
    const auto centredX = [&](int width) { return frame.left() + (frame.width() - width) / 2; };
    const auto centredY = [&](int height) { return frame.top() + (frame.height() - height) / 2; };
    QRect icon(0, 0, m_side, m_side);
    QRect text({}, textSize(font, frame.width()).boundedTo({frame.width(), QWIDGETSIZE_MAX}));
    if (m_isIconHorizontal) {
        icon.moveTo(frame.left(), centredY(m_side));
        text.moveTo(frame.left() + m_side + iconSpacing(), centredY(text.height()));
        // The text reaches to the frame's edge and not just to its measured width, so that eliding
        // starts only there.
        text.setRight(frame.right());
    } else {
        icon.moveTo(centredX(m_side), centredY(sizeThatFits(font, frame.width()).height()));
        text.moveTo(centredX(text.width()), icon.top() + m_side + iconSpacing());
    }
    m_icon.paint(painter, icon, palette);
    // paintTexts() changes font, pen and opacity, which must not leak into what the caller paints
    // next.
    painter.save();
    paintTexts(painter, text, nameLines(font, frame.width()), font, palette.color(textRole));
    painter.restore();
}

void AppLabelArtwork::paintTexts(QPainter &painter, const QRect &frame, const QStringList &lines, const QFont &font,
                                 const QColor &color) const {
    const QFontMetrics metrics(font);
    QPoint baseline = frame.topLeft() + QPoint(0, metrics.ascent());
    int nameWidth = frame.width();
    if (m_isLabelHorizontal && !m_detail.isEmpty()) {
        // The profile is what tells two entries of one browser apart, so a long name must leave it some room.
        const int reserved = std::min(textSpacing + widthOf(m_detail, detailFont()), frame.width() * 2 / 5);
        // In a frame of 200 with a detail of 100, 80 is reserved and the name gets at most 120; a
        // name of 50 takes just 50, and the detail starts at 54.
        nameWidth = std::min(widthOf(m_name, font), frame.width() - reserved);
    }
    // Two lines under an icon are each centred.
    const auto indent = [&](const QString &text, const QFont &lineFont) {
        const bool isCentred = !m_isIconHorizontal && !m_isLabelHorizontal;
        return QPoint(isCentred ? std::max(0, frame.width() - widthOf(text, lineFont)) / 2 : 0, 0);
    };
    painter.setPen(color);
    for (const QString &line : lines) {
        // Compared by address, as two wrapped lines may hold equal text.
        if (&line != &lines.first())
            baseline.ry() += metrics.height();
        paintLine(painter, line, font, baseline + indent(line, font), nameWidth);
    }

    // The step below the name, descent plus spacing plus ascent, matches the heights that
    // textSize() adds up.
    baseline += m_isLabelHorizontal ? QPoint(nameWidth + textSpacing, 0)
                                    : QPoint(0, metrics.descent() + lineSpacing + QFontMetrics(detailFont()).ascent());
    // Multiplied, so that an opacity set by the caller still counts: 0.5 becomes 0.325.
    painter.setOpacity(painter.opacity() * 0.65);
    paintLine(painter, m_detail, detailFont(), baseline + indent(m_detail, detailFont()),
              frame.right() + 1 - baseline.x());
}
