#pragma once

#include "core/model/NadrixHandlerRule.h"

/// A rule with what its place among the others means for it.
struct ListedRule {
    NadrixHandlerRule *rule;
    /// It takes every link, and there are rules below it.
    bool hidesOthers;
    /// A rule above it takes every link.
    bool isIgnored;

    bool operator==(const ListedRule &other) const { return rule == other.rule; }
};

/// In the order in which routing tries them. A disabled rule hides nothing, since routing skips it.
QList<ListedRule> listedRules(const NadrixHandler &handler);
