#pragma once

#include <QCheckBox>
#include <QVariantAnimation>

/// An on/off switch. To assistive tools it is a check box.
class Switch : public QCheckBox {
    Q_OBJECT

public:
    Switch();

    QSize sizeHint() const override { return {40, 24}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint &position) const override { return rect().contains(position); }
    void paintEvent(QPaintEvent *event) override;

private:
    /// A child, so that whoever waits for the window to settle finds it.
    QVariantAnimation m_slide{this};
};
