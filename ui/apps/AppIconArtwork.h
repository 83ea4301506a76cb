#pragma once

#include "core/catalogue/AppSelectionDialogSize.h"

#include <QIcon>
#include <QPalette>

class NadrixHandlerApp;
class PngImage;

/// A stored picture for a menu or a button; null when there is none.
QIcon iconOf(const PngImage &picture);

/// An entry's picture and badge as they are now, ready to be painted anywhere. It keeps no pointer to the entry.
class AppIconArtwork {
public:
    explicit AppIconArtwork(const NadrixHandlerApp &app);

    /// How far a badge reaches past the right and the lower edge of an icon with this side.
    static QSizeF badgeOverhang(qreal side);

    /// The picture fills the square `frame`.
    void paint(QPainter &painter, const QRectF &frame, const QPalette &palette) const;
    /// For menus and item views. An icon with a badge is drawn a little smaller, so that the badge fits in.
    QIcon toIcon() const;
    bool hasBadge() const;

private:
    void paintPicture(QPainter &painter, const QRectF &frame, const QPalette &palette) const;
    void paintBadge(QPainter &painter, const QRectF &frame, const QPalette &palette) const;

    QIcon m_image;
    QImage m_customIcon;
    QString m_overlay;
    QImage m_profileIcon;
};
