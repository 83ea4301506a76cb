#include "app/profiles/ProfileDiscoveryError.h"

#include "platform/text/Localized.h"

ProfileDiscoveryError ProfileDiscoveryError::accessDenied(const QString &path) {
    //: Browser profile discovery error when macOS denies access. %@ is the browser's data folder path.
    const QString text = localized("macOS is blocking Nadrix from reading “%@”, so browser profiles cannot be "
                                   "discovered. Refresh again to grant Nadrix access to that folder, or add a profile "
                                   "manually with the + button in the profile editor. Profiles you already configured "
                                   "keep working.",
                                   path);
    return {Kind::accessDenied, text};
}

ProfileDiscoveryError ProfileDiscoveryError::readFailed(const QString &path, const QString &reason) {
    //: Browser profile discovery error. First %@ is a folder path, second %@ is the system error message.
    return {Kind::readFailed, localized("Failed to read “%@”: %@", path, reason)};
}
