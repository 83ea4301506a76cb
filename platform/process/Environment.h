#pragma once

#include <QProcessEnvironment>

/// The environment for other people's programs: the user's, without what was meant for this process.
QProcessEnvironment sessionEnvironment();
