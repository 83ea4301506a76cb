/*
 * Defines two choices that a rule stores and their conversions to and from text. The choice of
 * applications has a column coding, so it can be an attribute by itself; the browser extension
 * type has none here and goes through rawValue() and browserExtensionTypeFromRawValue().
 */
#pragma once

#include "core/store/ColumnCoding.h"

#include <array>

/// Which of the handler's applications a rule offers.
enum class NadrixHandlerRuleShowApplicationsType { all, allRunning, selected, selectedRunning };

// Decoding searches this list: a case left out could be written, but would read back as `all`.
inline constexpr std::array allShowApplicationsTypes{
    NadrixHandlerRuleShowApplicationsType::all, NadrixHandlerRuleShowApplicationsType::allRunning,
    NadrixHandlerRuleShowApplicationsType::selected, NadrixHandlerRuleShowApplicationsType::selectedRunning};

// These texts are stored, so after changing one, rows that hold the old text decode as `all`.
QString rawValue(NadrixHandlerRuleShowApplicationsType type);

template <>
struct ColumnCoding<NadrixHandlerRuleShowApplicationsType> {
    static constexpr const char *type = "TEXT";
    static QVariant encode(NadrixHandlerRuleShowApplicationsType value) { return rawValue(value); }
    static NadrixHandlerRuleShowApplicationsType decode(const QVariant &value);
};

/// Where in the browser a link from an extension came from.
enum class NadrixHandlerRuleBrowserExtensionType { toolbar, contextmenu, link };

// A case left out here makes browserExtensionTypeFromRawValue() find nothing for its text.
inline constexpr std::array allBrowserExtensionTypes{NadrixHandlerRuleBrowserExtensionType::toolbar,
                                                     NadrixHandlerRuleBrowserExtensionType::contextmenu,
                                                     NadrixHandlerRuleBrowserExtensionType::link};

QString rawValue(NadrixHandlerRuleBrowserExtensionType type);
// Localized, so unlike rawValue() unfit for storing.
QString displayName(NadrixHandlerRuleBrowserExtensionType type);
std::optional<NadrixHandlerRuleBrowserExtensionType> browserExtensionTypeFromRawValue(const QString &text);
