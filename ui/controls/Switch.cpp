/*
 * Paints a check box as a sliding switch. A click starts a short animation whose steps request
 * repaints, and the paint code works out the knob's place from the animation and the checked
 * state. Calling setChecked() starts no animation.
 */
#include "ui/controls/Switch.h"

#include "ui/theme/Theme.h"

#include <QPainter>

Switch::Switch() {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_slide.setDuration(110);
    m_slide.setStartValue(0.0);
    m_slide.setEndValue(1.0);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::clicked, this, [this] { m_slide.start(); });
}

void Switch::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.45);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        Theme::drawPanel(painter, rect(), height() / 2.0, Qt::transparent, Theme::color(Tone::accent, palette()), 1.5);

    const QRectF track = rect().adjusted(3, 3, -3, -3);
    Theme::drawPanel(painter, track, track.height() / 2,
                     isChecked() ? palette().color(QPalette::Active, QPalette::Highlight)
                                 : Theme::shade(palette(), 0.22));

    // Without a running animation the knob counts as arrived.
    const double progress = m_slide.state() == QAbstractAnimation::Running ? m_slide.currentValue().toDouble() : 1;
    // At 40 by 24 the track is 34 by 18 and the knob 14 wide, so its left edge travels 16 pixels,
    // from 5 to 21.
    const double position = isChecked() != isRightToLeft() ? progress : 1 - progress;
    const double side = track.height() - 4;
    const QRectF knob(track.left() + 2 + position * (track.width() - track.height()), track.top() + 2, side, side);
    Theme::drawPanel(painter, knob, side / 2, Qt::white);
}
