#pragma once

#include "platform/workspace/DesktopEntry.h"

/// Which applications open a MIME type: https://specifications.freedesktop.org/mime-apps-spec/latest/
namespace Workspace {

/// The type that stands for the links of a scheme.
QString mimeTypeForScheme(const QString &scheme);

/// In the desktop's order of preference.
QList<DesktopEntry> applications(const QString &mimeType);

std::optional<DesktopEntry> defaultApplication(const QString &mimeType);

/// Changes this one type, whether or not the application declares it. Throws an Error with the reason of a refusal.
void setDefaultApplication(const QString &identifier, const QString &mimeType);

/// The application no longer opens this type, neither as its default nor as one it declares, until it is set again.
/// Throws an Error with the reason of a refusal.
void removeApplication(const QString &identifier, const QString &mimeType);

} // namespace Workspace
