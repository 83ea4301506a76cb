/*
 * Keeps a painted copy of an entry up to date in a fixed square widget: each notification replaces
 * the artwork and requests a repaint, and painting relies on the first one having arrived.
 */
#include "ui/apps/NadrixHandlerAppIcon.h"

#include "core/model/NadrixHandlerApp.h"

#include <QPainter>
#include <QtMath>

NadrixHandlerAppIcon::NadrixHandlerAppIcon(const NadrixHandlerApp *app, AppSelectionDialogSize size, QWidget *parent)
    : QWidget(parent), m_side(int(size)) {
    setObjectName("appIcon");
    // The overhang counts twice so that the icon stays centred.
    const int side = m_side + 2 * qCeil(AppIconArtwork::badgeOverhang(m_side).width());
    setFixedSize(side, side);
    app->observe(this, [this, app] {
        m_artwork.emplace(*app);
        setAccessibleName(app->displayName());
        update();
    });
}

void NadrixHandlerAppIcon::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    m_artwork->paint(painter, QRect((width() - m_side) / 2, (height() - m_side) / 2, m_side, m_side), palette());
}
