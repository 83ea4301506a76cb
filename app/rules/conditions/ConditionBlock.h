#pragma once

#include "core/model/NadrixHandlerRule.h"
#include "ui/form/Section.h"

/// One kind of condition, under a header with its Delete button.
class ConditionBlock : public Section {
protected:
    /// Delete, named "<name>.delete", turns `useCondition` off and calls `clear`.
    ConditionBlock(const QString &name, const QString &title, Property<bool> &useCondition, const Action &clear);
};
