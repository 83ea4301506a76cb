#pragma once

#include "platform/updater/Updater.h"

class QWidget;

/// The updater of this build, which also takes the channel "beta".
const Updater &updaterController();

QString checkForUpdatesTitle();
/// Checks, and tells the result in an alert over `parent`, which may be null.
void checkForUpdates(QWidget *parent, const Updater &updater);
