#pragma once

#include "app/safari/SafariError.h"
#include "app/safari/SafariLanguage.h"
#include "platform/scripting/Scripting.h"
#include "platform/url/URL.h"

/// Safari keeps its profiles to itself and takes no options, so it is driven through its menus, keys and scripting.
namespace Safari {

/// What the operations reach the outside through.
struct Environment {
    Scripting *scripting;
    SafariLanguageLoader *languages;
    std::function<Task<>(std::chrono::milliseconds)> sleep;

    static Environment &shared();
};

/// Links for a private window or for the window of a profile.
struct OpenRequest {
    QList<URL> urls;
    /// Also the name of the process.
    QString appName;
    QString bundleIdentifier;
    bool isPrivate = false;
    /// Serves when the menu has no profile of that name.
    int profileNumber = 0;
    QString profileName;
    bool newWindowForEachURL = false;
};

/// The names of the profiles, in the order of Safari's menu. Starts Safari when needed. Failures are thrown.
Task<QStringList> readSafariProfiles(Environment environment, QString bundleIdentifier, QString applicationPath);

// These two need the Accessibility trust. Their failures end in an alert and never reach the caller.
Task<> openPrivateWindow(Environment environment, OpenRequest request);
Task<> openProfileWindow(Environment environment, OpenRequest request);

/// Starts the one that the request asks for, without waiting for it. Throws when the trust is missing.
void handOver(const Environment &environment, const OpenRequest &request);

} // namespace Safari
