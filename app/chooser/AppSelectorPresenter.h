#pragma once

#include "app/routing/OpenContext.h"

class AppSelectorWindow;
class ConfigurationManager;
class PersistentContainer;

/// Shows the chooser at the pointer. Its one window is made on first use, and needs a QApplication.
class AppSelectorPresenter {
public:
    AppSelectorPresenter(PersistentContainer &container, const ConfigurationManager &settings);
    ~AppSelectorPresenter();

    /// Adds the requests to those that already wait. Without a location, the pointer's present one is used.
    void show(const QList<OpenContextPtr> &contexts, std::optional<QPoint> mouseLocation = {});

    AppSelectorWindow &windowForShowing();

    /// Right of the pointer and below it, or on the other side where `visibleFrame` has no room.
    static QPoint topLeftPoint(QPoint mouseLocation, QSize size, const QRect &visibleFrame);

private:
    PersistentContainer &m_container;
    const ConfigurationManager &m_settings;
    std::unique_ptr<AppSelectorWindow> m_window;
};
