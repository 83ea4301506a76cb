#pragma once

#include "ui/controls/Binding.h"

class QWidget;

#include <optional>

/// While the condition holds, the view is disabled and a spinner turns over its middle. Afterwards the focus is where
/// it was. While `percentDone` has a value, a ring fills up to it in place of the spinner.
void busyWhen(QWidget *view, const Condition &condition, const Property<std::optional<int>> *percentDone = nullptr);
