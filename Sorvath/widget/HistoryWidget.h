#pragma once

#include "ui/desktop/WidgetConfiguration.h"

/// The newest routed links, as rows that open them again.
WidgetConfiguration historyWidget();
