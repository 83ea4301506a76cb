#pragma once

#include <QObject>

#include <functional>

/// Something whose changes can be followed: a stored object, a context, a setting, a view model.
class Observable : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// Calls `update` now and after every change, for as long as `context` lives.
    void observe(const QObject *context, const std::function<void()> &update) const;

Q_SIGNALS:
    void changed();
};
