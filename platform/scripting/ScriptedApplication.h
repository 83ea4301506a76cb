#pragma once

#include "platform/text/Error.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

// The objects of a browser that can be scripted. Any value is none when the browser does not answer with one.

class ScriptedTab {
public:
    using Ptr = std::shared_ptr<ScriptedTab>;

    virtual ~ScriptedTab() = default;

    virtual std::optional<QString> url() const = 0;
    virtual void setURL(const QString &url) = 0;
};

/// Stands for the same window wherever that moves in the list.
class ScriptedWindow {
public:
    using Ptr = std::shared_ptr<ScriptedWindow>;

    virtual ~ScriptedWindow() = default;

    virtual std::optional<qint64> id() const = 0;
    virtual std::optional<QString> name() const = 0;
    virtual std::optional<QList<ScriptedTab::Ptr>> tabs() const = 0;
    /// Adds an empty tab at the end. Null when that fails.
    virtual ScriptedTab::Ptr addTab() = 0;
    virtual void setCurrentTab(const ScriptedTab::Ptr &tab) = 0;
};

using ScriptedWindows = QList<ScriptedWindow::Ptr>;

class ScriptedApplication {
public:
    using Ptr = std::shared_ptr<ScriptedApplication>;

    virtual ~ScriptedApplication() = default;

    /// Starts the application when needed, without waiting for it.
    virtual void activate() = 0;
    virtual bool isRunning() const = 0;
    /// From front to back.
    virtual std::optional<ScriptedWindows> windows() const = 0;

    /// Learns why a request to the application gave no value.
    std::function<void(const Error &)> eventDidFail;
};
