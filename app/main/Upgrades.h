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

/// Also notes in the settings that these steps were taken, so that none is taken twice. While the patterns wait for
/// their upgrade, the last version stays as it was, so that a start after one that was cut short plans it again.
LaunchPlan planLaunch(ConfigurationManager &settings, const ObjectContext &objects, const QString &runningVersion);

/// Up to version 4.3.0, a final "/*" in a file pattern also matched in subfolders. Returns whether the new patterns
/// were saved; failures are logged and rolled back.
bool upgradeFileGlobPatterns(ObjectContext &objects);

/// Stores that the patterns were upgraded, and the version that did it.
void noteFileGlobPatternsUpgraded(ConfigurationManager &settings, const QString &runningVersion);

/// A scheme has one name whatever its letter case, and links are routed by its lower case: a handler stored as "SSH"
/// becomes "ssh", or gives its applications and rules to the one that is. Failures are only logged.
void unifySchemeNames(ObjectContext &objects);
