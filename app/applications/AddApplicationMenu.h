#pragma once

#include "app/applications/NewApplications.h"
#include "ui/controls/Buttons.h"

/// The plus menu under a handler's applications, and what its items do.
struct AddApplicationMenu {
    std::function<void(const NewApplication &)> add;
    std::function<void(const SystemDiscoveredApp &)> refreshProfiles;
    Action addScript;
    Action browse;

    void fill(QMenu &menu, const QList<SystemDiscoveredApp> &discoveredApps) const;

private:
    void fillProfileMenu(QMenu &menu, const SystemDiscoveredApp &browser) const;
};
