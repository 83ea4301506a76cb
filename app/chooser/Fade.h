#pragma once

#include "platform/observation/Property.h"

#include <QVariantAnimation>

/// How far something has faded in, from 0 to 1.
class Fade {
public:
    /// `repaint` is called for each step.
    Fade(const Property<bool> &reduceAnimation, std::function<void()> repaint);

    double amount() const { return m_amount; }
    void fadeTo(bool isOn);
    void jumpTo(bool isOn);

private:
    const Property<bool> &m_reduceAnimation;
    std::function<void()> m_repaint;
    QVariantAnimation m_animation;
    bool m_isOn = false;
    double m_amount = 0;
};
