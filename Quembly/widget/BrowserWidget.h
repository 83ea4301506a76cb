#pragma once

#include "ui/desktop/WidgetConfiguration.h"

/// The first three browsers, as tiles that start them.
WidgetConfiguration browserWidget();
