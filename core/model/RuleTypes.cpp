/*
 * Translates the rule enumerations to their stored texts and back. Reading searches the list of
 * cases for the one whose rawValue() equals the text, so no second table of texts is needed.
 */
#include "core/model/RuleTypes.h"

#include "platform/text/Localized.h"

namespace {

template <typename Enumeration, size_t count>
std::optional<Enumeration> fromRawValue(const std::array<Enumeration, count> &cases, const QString &text) {
    // The comparison is exact, letter case included: "Link" does not find `link`.
    const auto found = std::ranges::find(cases, text, [](Enumeration value) { return rawValue(value); });
    return found == cases.end() ? std::nullopt : std::optional(*found);
}

} // namespace

QString rawValue(NadrixHandlerRuleShowApplicationsType type) {
    // Indexed by the enumerator's value, so the order must follow the enumeration: `selected` is 2
    // and gives "Selected". A new enumerator without a text would read past the end.
    static constexpr const char *texts[] = {"All", "All (running)", "Selected", "Selected (running)"};
    return texts[static_cast<int>(type)];
}

NadrixHandlerRuleShowApplicationsType
ColumnCoding<NadrixHandlerRuleShowApplicationsType>::decode(const QVariant &value) {
    // NULL or an unknown text reads as `all`.
    return fromRawValue(allShowApplicationsTypes, value.toString())
        .value_or(NadrixHandlerRuleShowApplicationsType::all);
}

QString rawValue(NadrixHandlerRuleBrowserExtensionType type) {
    static constexpr const char *texts[] = {"toolbar", "contextmenu", "link"};
    return texts[static_cast<int>(type)];
}

QString displayName(NadrixHandlerRuleBrowserExtensionType type) {
    // In the order of the enumeration. Not static, so the texts are looked up again at each call.
    const QString names[] = {localized("Toolbar button"), localized("Context menu"), localized("Link")};
    return names[static_cast<int>(type)];
}

std::optional<NadrixHandlerRuleBrowserExtensionType> browserExtensionTypeFromRawValue(const QString &text) {
    return fromRawValue(allBrowserExtensionTypes, text);
}
