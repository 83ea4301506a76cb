#pragma once

#include <QProcessEnvironment>

/// Sets a variable for this process alone, such as its choice of Qt platform.
void setPrivateVariable(const char *name, const QByteArray &value);

/// The environment for other people's programs: the user's, without what was meant for this process.
QProcessEnvironment sessionEnvironment();
