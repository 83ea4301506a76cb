#pragma once

#include "platform/process/Task.h"

#include <QPointer>
#include <QWidget>

/// Discovers a browser's profiles anew. The request for access to its folder, and the alert after a failure, appear
/// over `view`. True when it succeeded and the view still exists.
Task<bool> refreshProfiles(QPointer<QWidget> view, QString bundleIdentifier, QString applicationPath);

inline const QString refreshSymbol = "arrow.trianglehead.2.clockwise.rotate.90";
