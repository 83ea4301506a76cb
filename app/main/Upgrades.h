#pragma once

#include "app/store/ConfigurationManager.h"
#include "core/store/ObjectContext.h"
#include "ui/windows/Windows.h"

/// What a launch has to do because of the version that ran before it.
struct LaunchPlan {
    bool upgradesFileGlobPatterns = false;
    /// The setup for a new user, or the release notes after an update.
    std::optional<WindowID> window;
};

/// Also notes in the settings that these steps were taken, so that none is taken twice.
LaunchPlan planLaunch(ConfigurationManager &settings, const ObjectContext &objects, const QString &runningVersion);

/// Up to version 4.3.0, a final "/*" in a file pattern also matched in subfolders. Failures are only logged.
void upgradeFileGlobPatterns(ObjectContext &objects);

/// A scheme has one name whatever its letter case, and links are routed by its lower case: a handler stored as "SSH"
/// becomes "ssh", or gives its applications and rules to the one that is. Failures are only logged.
void unifySchemeNames(ObjectContext &objects);
