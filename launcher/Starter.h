#pragma once

#include "launcher/Bus.h"

/// Returns once Nadrix is on the bus, started by the bus or, failing that, from here. Throws when it does not come up.
void startNadrix(Bus &bus);
