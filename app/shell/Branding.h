#pragma once

#include "app/store/ConfigurationManager.h"

#include <QIcon>

QIcon appIcon();
/// In the colour of text, for use inside a window.
QIcon menuBarImage(StatusBarIcon icon);
/// Light with a dark edge: a panel's colour cannot be asked for, and need not be that of the windows.
QIcon trayImage(StatusBarIcon icon);

/// "(<build>) Web", which follows the version in the build line.
QString buildDetails();
