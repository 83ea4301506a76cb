#pragma once

#include "platform/observation/Property.h"

#include <QWidget>

/// A chooser key drawn as on a keyboard, or "?" for none.
class KeyCap : public QWidget {
public:
    KeyCap(const Property<QString> &key, int side);

    /// Shrinks for a moment, as if it were pressed.
    void press();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_key;
    double m_scale = 1;
};
