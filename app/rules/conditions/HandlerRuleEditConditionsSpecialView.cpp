/*
 * Edits the channels through which a link may arrive: three plain flags, and a set of browser
 * extension types with a switch for each type. A flag's switch is disabled while another channel
 * is in use. All switches read from and write to the rule, so a change to one updates the state of
 * the others.
 */
#include "app/rules/conditions/HandlerRuleEditConditionsSpecialView.h"

#include "platform/text/Localized.h"

namespace {

// Clearing and the check for other channels share this list, so a flag added here is covered by
// both.
std::array<Attribute<bool> *, 3> channelsOf(NadrixHandlerRule *rule) {
    return {&rule->useOnShareExtension, &rule->useOnHandoff, &rule->useOnAirDrop};
}

void clearChannels(NadrixHandlerRule *rule) {
    for (Attribute<bool> *channel : channelsOf(rule))
        *channel = false;
    rule->useOnBrowserExtensionType.set({});
}

// Leaves out the given channel by its address. With only Handoff on, the other two flags find it
// in use and are disabled, while Handoff finds nothing and can still be turned off.
bool usesOtherChannel(NadrixHandlerRule *rule, const Attribute<bool> *channel) {
    return !rule->useOnBrowserExtensionType().isEmpty() ||
           std::ranges::any_of(channelsOf(rule), [=](const auto *other) { return other != channel && (*other)(); });
}

QWidget *originSwitch(NadrixHandlerRule *rule, NadrixHandlerRuleBrowserExtensionType type) {
    // A set of one, so that turning the switch on or off is a set union or difference and leaves
    // the other types as they are.
    const QSet<QString> origin{rawValue(type)};
    auto &origins = rule->useOnBrowserExtensionType;
    return labeledToggle("receivedFrom." + rawValue(type), displayName(type),
                         {*rule, [&origins, origin] { return origins().contains(origin); },
                          [&origins, origin](bool isOn) { origins = isOn ? origins() + origin : origins() - origin; }});
}

} // namespace

HandlerRuleEditConditionsSpecialView::HandlerRuleEditConditionsSpecialView(NadrixHandlerRule *rule,
                                                                           Property<bool> &useCondition)
    : ConditionBlock("receivedFrom", localized("Execute only when received from"), useCondition,
                     [rule] { clearChannels(rule); }) {
    // The channel is an attribute of the rule, not a local of this constructor, so the condition
    // may refer to it after the constructor has returned.
    const auto addChannel = [&](const QString &name, const QString &title, Attribute<bool> &channel) {
        toggle("receivedFrom." + name, title, channel).enabledWhen({*rule, [rule, &channel] {
                                                                        return !usesOtherChannel(rule, &channel);
                                                                    }});
    };
    addChannel("share", localized("Share Extension or Services Menu"), rule->useOnShareExtension);
    addChannel("handoff", localized("Handoff"), rule->useOnHandoff);
    addChannel("airDrop", localized("AirDrop"), rule->useOnAirDrop);

    QList<StackItem> origins;
    for (const auto type : allBrowserExtensionTypes)
        origins.append(originSwitch(rule, type));
    //: Secondary suffix after the 'Browser Extension' label in rule conditions
    auto *suffix = new Label(localized("(sent from)"), TextStyle::caption, Tone::secondary);
    row(hstack({vstack({new Label(localized("Browser Extension")), suffix}, 0), flexibleSpace, hstack(origins, 20)}));
    warning((new Label(localized("Nothing sends links by AirDrop on this desktop, so the rule will never apply.")))
                ->wrapping())
        .shownWhen({*rule, [rule] { return rule->useOnAirDrop(); }});
}
