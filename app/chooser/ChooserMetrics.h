#pragma once

#include "ui/apps/AppIconArtwork.h"

#include <algorithm>
#include <cmath>

/// The chooser's measures, which all follow from the side of an icon.
struct ChooserMetrics {
    static constexpr int narrowest = 220;
    static constexpr int widest = 440;

    AppSelectionDialogSize size;

    double side() const { return int(size); }

    double panelRadius() const { return std::max(0.2 * side(), 10.0); }
    int listPadding() const { return std::min(int(size) / 2, 10); }
    int listWidth(int widestAppLabelWidth) const {
        const double allowance = 2 * 0.1 * side() + 2 * std::min(0.7 * side(), 10.0) + 24;
        return std::clamp(widestAppLabelWidth + int(std::ceil(allowance)), narrowest, widest);
    }

    int rowPadding() const { return qRound(0.1 * side()); }
    /// A row would cut off its badge, so it takes the room for that from the spacing.
    int rowVerticalPadding() const {
        return std::max(rowPadding(), int(std::ceil(AppIconArtwork::badgeOverhang(side()).height())));
    }
    int rowSpacing() const { return qRound(std::min(0.3 * side(), 8.0)) - 2 * (rowVerticalPadding() - rowPadding()); }
    double highlightRadius() const { return std::max(0.2 * side(), 6.0); }
    bool showsRuleButton() const { return size >= AppSelectionDialogSize::xlarge; }
};
