/*
 * Defines the permitted icon sizes and how one is stored in the settings, as its plain number.
 */
#pragma once

#include "platform/defaults/Setting.h"

#include <array>

/// The size of the chooser's entries; the value is the side of an icon in points.
enum class AppSelectionDialogSize { small = 16, medium = 24, large = 32, xlarge = 48, xxlarge = 64, xxxlarge = 96 };

// Reading a setting accepts just the sizes listed here, so a new enumerator must be added to this
// list too.
inline constexpr std::array allAppSelectionDialogSizes{
    AppSelectionDialogSize::small,  AppSelectionDialogSize::medium,  AppSelectionDialogSize::large,
    AppSelectionDialogSize::xlarge, AppSelectionDialogSize::xxlarge, AppSelectionDialogSize::xxxlarge};

template <>
struct DefaultsCoding<AppSelectionDialogSize> {
    // A missing value becomes 0, which is no listed size, so it yields nullopt like other unlisted
    // numbers: 48 gives xlarge, 50 gives nullopt.
    static std::optional<AppSelectionDialogSize> read(const UserDefaults &defaults, const QString &key) {
        const auto size = AppSelectionDialogSize(defaults.integer(key).value_or(0));
        return std::ranges::count(allAppSelectionDialogSizes, size) ? std::optional(size) : std::nullopt;
    }
    static QVariant write(AppSelectionDialogSize size) { return static_cast<int>(size); }
};
