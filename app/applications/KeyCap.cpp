/*
 * Paints one key as a raised panel with its letter, follows a property for the text, and plays a
 * short dip in size when pressed. The animation only changes the scale that the next paint reads.
 */
#include "app/applications/KeyCap.h"

#include "ui/theme/Theme.h"

#include <QPainter>
#include <QVariantAnimation>

KeyCap::KeyCap(const Property<QString> &key, int side) {
    setFixedSize(side, side);
    // The property is held by reference, so it must outlive this observer.
    key.source().observe(this, [this, &key] {
        m_key = key().toUpper();
        setAccessibleDescription(m_key);
        update();
    });
}

void KeyCap::press() {
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(200);
    animation->setKeyValues({{0, 1.0}, {0.5, 0.9}, {1, 1.0}});
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &scale) {
        m_scale = scale.toDouble();
        update();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void KeyCap::paintEvent(QPaintEvent *) {
    const bool isLarge = width() > 32;
    QPainter painter(this);
    // Keeps the centre in place: at scale 0.9 a cap of 40 shifts by 2 and spans 2 to 38.
    painter.translate(QRectF(rect()).center() * (1 - m_scale));
    painter.scale(m_scale, m_scale);
    Theme::drawPanel(painter, rect(), isLarge ? 6 : 4, palette().button().color(), Theme::shade(palette(), 0.33),
                     isLarge ? 2 : 1);
    QFont letter = font();
    letter.setPixelSize(isLarge ? 32 : 12);
    letter.setBold(true);
    painter.setFont(letter);
    painter.setPen(Theme::color(m_key.isEmpty() ? Tone::tertiary : Tone::primary, palette()));
    painter.drawText(rect(), Qt::AlignCenter, m_key.isEmpty() ? "?" : m_key);
}
