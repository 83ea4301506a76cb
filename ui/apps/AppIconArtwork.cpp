/*
 * Paints an app's picture with an optional badge at its lower right, either straight onto a
 * painter or as a QIcon. AppIconArtwork copies the images it needs from the entry, and paint()
 * draws the picture first and the badge over it. toIcon() wraps a copy in ArtworkEngine, which
 * shrinks the picture so that the overhanging badge fits and then calls the same paint().
 */
#include "ui/apps/AppIconArtwork.h"

#include "core/model/NadrixHandlerApp.h"
#include "ui/theme/Shadow.h"
#include "ui/theme/Symbols.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>

namespace {

// These two overlay values select a picture of the entry. Other non-empty values are taken as the
// name of a symbol, see paintBadge().
constexpr char appIconOverlay[] = "@appicon";
constexpr char profileIconOverlay[] = "@profileicon";

// The badge grows with the picture up to a side of 40 and stays at 24 from there on; a side of 20
// gives 12.
qreal badgeSide(qreal side) {
    return std::min(0.6 * side, 24.0);
}

QRectF centred(const QPointF &centre, const QSizeF &size) {
    return {centre - QPointF(size.width(), size.height()) / 2, size};
}

QRectF square(const QPointF &centre, qreal side) {
    return centred(centre, {side, side});
}

/// The whole pixels nearest to `frame`, on which a picture stays sharp.
QRect pixelsOf(const QPainter &painter, const QRectF &frame) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    return {(frame.topLeft() * ratio).toPoint(), (frame.size() * ratio).toSize()};
}

/// Stretches the image to `frame`, with rounded corners.
void paintImage(QPainter &painter, QImage image, const QRectF &frame, qreal radius = 0) {
    // Painting is done in device pixels, so the image is scaled once to its final size. Scaling
    // comes before translating, which makes the offset count in pixels too. A null image or an
    // empty frame paints nothing. The pen must be off, as paint() sets it, or the corners would
    // get an outline.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QRect pixels = pixelsOf(painter, frame);
    if (image.isNull() || pixels.isEmpty())
        return;
    image.setDevicePixelRatio(1);
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    painter.translate(pixels.topLeft());
    painter.setBrushOrigin(0, 0);
    // A clip path would leave jagged corners.
    painter.setBrush(resizedCopy(image, pixels.width(), pixels.height()));
    painter.drawRoundedRect(QRect({}, pixels.size()), radius * ratio, radius * ratio);
    painter.restore();
}

void paintFitted(QPainter &painter, const QImage &image, const QRectF &frame, qreal radius) {
    // An image of 200 by 100 on a plate of 40 by 40 becomes 40 by 20, centred; the corners are
    // rounded on the image itself.
    const QSizeF size = QSizeF(image.size()).scaled(frame.size(), Qt::KeepAspectRatio);
    paintImage(painter, image, centred(frame.center(), size), radius);
}

/// QIcon::paint() would not enlarge an icon that comes only in small sizes.
void paintIcon(QPainter &painter, const QIcon &icon, const QRectF &frame) {
    paintImage(painter, icon.pixmap(pixelsOf(painter, frame).size(), 1.0).toImage(), frame);
}

void paintPlate(QPainter &painter, const QRectF &frame, qreal radius, qreal shadowRadius, const QPalette &palette) {
    drawShadow(painter, frame, radius, shadowRadius);
    painter.setBrush(palette.button());
    painter.drawRoundedRect(frame, radius, radius);
}

class ArtworkEngine : public QIconEngine {
public:
    explicit ArtworkEngine(AppIconArtwork artwork) : m_artwork(std::move(artwork)) {}

    QIconEngine *clone() const override { return new ArtworkEngine(m_artwork); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
        QRectF frame = square(QRectF(rect).center(), std::min(rect.width(), rect.height()));
        if (m_artwork.hasBadge()) {
            // Up to a picture side of 40 the badge measures 0.6 of it and overhangs by 0.2, so
            // picture and overhang make 1.2 sides. A frame of 32 gives 26.67 for the picture and
            // 5.33 for the overhang. setSize() keeps the top left corner, which leaves the room at
            // the right and the bottom.
            const qreal side = frame.width() - AppIconArtwork::badgeOverhang(frame.width() / 1.2).width();
            frame.setSize({side, side});
        }
        painter->save();
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.4);
        m_artwork.paint(*painter, frame, QApplication::palette());
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        // A new pixmap has undefined content, which would show around the artwork.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }

private:
    AppIconArtwork m_artwork;
};

} // namespace

QIcon iconOf(const PngImage &picture) {
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture.image()));
}

// The profile icon is read only if the overlay asks for it. Its initialiser uses m_overlay, which
// must therefore be declared before it in the class.
AppIconArtwork::AppIconArtwork(const NadrixHandlerApp &app)
    : m_image(app.image()),
      m_customIcon(app.customIcon().image()),
      m_overlay(app.iconOverlay()),
      m_profileIcon(m_overlay == profileIconOverlay ? app.browserProfileIcon().image() : QImage()) {}

// How far the badge reaches past the picture. Its centre lies 0.1 of the side inside the right
// edge and 0.15 inside the lower one: a side of 20 has a badge of 12 and overhangs by 4 and 3.
QSizeF AppIconArtwork::badgeOverhang(qreal side) {
    return {badgeSide(side) / 2 - 0.1 * side, std::max(badgeSide(side) / 2 - 0.15 * side, 0.0)};
}

// A profile overlay without a profile icon counts as no badge, so neither an empty plate is
// painted nor room kept for it.
bool AppIconArtwork::hasBadge() const {
    return m_overlay == profileIconOverlay ? !m_profileIcon.isNull() : !m_overlay.isEmpty();
}

QIcon AppIconArtwork::toIcon() const {
    // QIcon takes ownership of the engine, which holds its own copy and does not depend on this
    // object's lifetime.
    return QIcon(new ArtworkEngine(*this));
}

void AppIconArtwork::paint(QPainter &painter, const QRectF &frame, const QPalette &palette) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    paintPicture(painter, frame, palette);
    if (hasBadge())
        paintBadge(painter, frame, palette);
    painter.restore();
}

void AppIconArtwork::paintPicture(QPainter &painter, const QRectF &frame, const QPalette &palette) const {
    // The app's own icon fills the frame as it is. A custom picture can have any shape, so it is
    // fitted onto a rounded plate with a shadow, 0.84 of the side wide.
    if (m_customIcon.isNull())
        return paintIcon(painter, m_image, frame);
    const qreal side = frame.width();
    const QRectF plate = square(frame.center(), 0.84 * side);
    paintPlate(painter, plate, 0.18 * side, 0.05 * side, palette);
    paintFitted(painter, m_customIcon, plate, 0.18 * side);
}

void AppIconArtwork::paintBadge(QPainter &painter, const QRectF &frame, const QPalette &palette) const {
    const qreal side = badgeSide(frame.width());
    // These factors and the ones in badgeOverhang() describe the same position and must change
    // together.
    const QPointF centre = frame.center() + QPointF(0.4, 0.35) * frame.width();
    const QRectF plate = square(centre, 0.84 * side);
    const qreal shadowRadius = frame.width() >= int(AppSelectionDialogSize::large) ? 1 : 0;
    if (m_overlay == appIconOverlay) {
        paintIcon(painter, m_image, square(centre, side));
    } else if (m_overlay == profileIconOverlay) {
        // At least 3, since 0.18 of a small plate would hardly look round: a picture of 20 has a
        // plate of 10.08, which gives 1.8.
        const qreal radius = std::max(0.18 * plate.width(), 3.0);
        paintPlate(painter, plate, radius, shadowRadius, palette);
        paintFitted(painter, m_profileIcon, plate, radius);
    } else {
        paintPlate(painter, plate, 0.2 * side, shadowRadius, palette);
        // The symbol takes the palette's text colour, so that it stands out from the button colour
        // of the plate.
        paintIcon(painter, symbol(m_overlay, palette.color(QPalette::Text)), square(centre, 0.7 * side));
    }
}
