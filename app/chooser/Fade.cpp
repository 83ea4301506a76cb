/*
 * Runs a value between 0 and 1 over 130 ms and asks for a repaint at its steps, or sets it at once
 * when animation is reduced.
 */
#include "app/chooser/Fade.h"

Fade::Fade(const Property<bool> &reduceAnimation, std::function<void()> repaint)
    : m_reduceAnimation(reduceAnimation), m_repaint(std::move(repaint)) {
    m_animation.setDuration(130);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(&m_animation, &QVariantAnimation::valueChanged, &m_animation, [this](const QVariant &value) {
        // Setting the ends of a stopped animation can also announce a value, which must not
        // overwrite m_amount.
        if (m_animation.state() != QAbstractAnimation::Running)
            return;
        m_amount = value.toDouble();
        m_repaint();
    });
}

void Fade::fadeTo(bool isOn) {
    if (isOn == std::exchange(m_isOn, isOn))
        return;
    if (m_reduceAnimation())
        return jumpTo(isOn);
    m_animation.stop();
    // A fade that is turned round at 0.4 goes on from there without a jump.
    m_animation.setStartValue(m_amount);
    m_animation.setEndValue(double(isOn));
    m_animation.start();
}

void Fade::jumpTo(bool isOn) {
    m_animation.stop();
    m_isOn = isOn;
    m_amount = isOn;
    m_repaint();
}
