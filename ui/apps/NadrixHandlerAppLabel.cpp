/*
 * Shows an entry's icon and texts in a widget that takes part in layouts. Each notification
 * rebuilds the artwork, which both the size hints and the painting dereference, so it must exist
 * before either runs.
 */
#include "ui/apps/NadrixHandlerAppLabel.h"

#include "core/model/NadrixHandlerApp.h"

#include <QPainter>
#include <QtMath>

NadrixHandlerAppLabel::NadrixHandlerAppLabel(const NadrixHandlerApp *app, const AppLabelOptions &options,
                                             QWidget *parent)
    : QWidget(parent), m_side(int(options.size)) {
    setObjectName("appLabel");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const QSizeF overhang = AppIconArtwork::badgeOverhang(m_side);
    if (options.isIconHorizontal)
        setContentsMargins(0, qCeil(overhang.height()), 0, qCeil(overhang.height()));
    app->observe(this, [this, app, options] {
        m_artwork.emplace(*app, options);
        setAccessibleName(app->displayName());
        // A new name can change sizeHint(), and a layout asks for it again only after this.
        updateGeometry();
        update();
    });
}

QSize NadrixHandlerAppLabel::sizeHint() const {
    const int widthWithBadge = m_side + 2 * qCeil(AppIconArtwork::badgeOverhang(m_side).width());
    return m_artwork->naturalSize(font()).expandedTo({widthWithBadge, 0}).grownBy(contentsMargins());
}

// The width may shrink to the bare icon at the cost of the texts; the height stays that of the
// hint.
QSize NadrixHandlerAppLabel::minimumSizeHint() const {
    return {m_side, sizeHint().height()};
}

void NadrixHandlerAppLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    m_artwork->paint(painter, contentsRect(), font(), palette(), foregroundRole());
}
