#pragma once

#include "ui/controls/Binding.h"

class QWidget;

/// While the condition holds, the view is disabled and a spinner turns over its middle. Afterwards the focus is where
/// it was.
void busyWhen(QWidget *view, const Condition &condition);
