#pragma once

#include "app/store/ConfigurationManager.h"
#include "core/model/PersistentContainer.h"

/// For the start of the main program: adds the built-in shorteners to a store that never had them, and ties the
/// history's purge and the script log to their settings. Failures are only logged.
void setUpRouting(PersistentContainer &container, ConfigurationManager &settings);
