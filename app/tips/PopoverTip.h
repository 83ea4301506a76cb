#pragma once

#include "app/tips/TipsContainer.h"

class QWidget;

/// Shows the tip at this widget, as "tip", whenever it is the current one of its group.
void popoverTip(QWidget *anchor, TipsContainer &tips, Tip tip);
