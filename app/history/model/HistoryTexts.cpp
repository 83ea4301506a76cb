#include "app/history/model/HistoryTexts.h"

#include "core/model/RuleTypes.h"
#include "platform/text/Localized.h"

namespace {

QString joined(std::initializer_list<std::pair<bool, QString>> candidates, const QString &separator) {
    QStringList names;
    for (const auto &[applies, name] : candidates) {
        if (applies)
            names.append(name);
    }
    return names.join(separator);
}

} // namespace

QString outcomeSymbol(const QString &launchKind, const QString &failure) {
    if (!failure.isEmpty())
        return "exclamationmark.triangle";
    if (launchKind == "auto")
        return "bolt.horizontal";
    if (launchKind == "userPicked")
        return "hand.tap";
    return launchKind == "cancelled" ? "xmark.circle" : "arrow.up.right.square";
}

QString launchKindHelp(const QString &launchKind, const QString &failure) {
    if (!failure.isEmpty()) {
        //: History list tooltip on a link that was not opened. The argument is the reason.
        return localized("Failed to open: %@", failure);
    }
    if (launchKind == "auto") {
        //: History list tooltip on the target app: the link opened without showing the app picker.
        return localized("Opened automatically — only one app matched.");
    }
    if (launchKind == "userPicked") {
        //: History list tooltip on the target app: the user chose the app in the picker.
        return localized("Picked by you in the app selection dialog.");
    }
    if (launchKind == "cancelled") {
        //: History list tooltip: the app picker was closed without choosing an app.
        return localized("Picker was dismissed without picking.");
    }
    //: History list tooltip on the target app for any other launch kind.
    return localized("Sent to app.");
}

QString outcomeExplanation(const NadrixHistoryItem &item) {
    if (!item.launchFailure().isEmpty() && !item.targetAppName().isEmpty()) {
        //: History inspector outcome explanation. The arguments are the application's name and the reason.
        return localized("The launch failed, so %@ did not receive it.\n\n%@", item.targetAppName(),
                         item.launchFailure());
    }
    if (!item.launchFailure().isEmpty()) {
        //: History inspector outcome explanation when no application could be chosen. The argument is the reason.
        return localized("Nothing was opened.\n\n%@", item.launchFailure());
    }
    if (item.launchKind() == "auto" && !item.ruleName().isEmpty()) {
        //: History inspector outcome explanation; the quoted text is the name of a setting.
        return localized(
            "Opened automatically — the rule matched a single app and “Always show the Window (even with one app)” is off.");
    }
    if (item.launchKind() == "auto") {
        //: History inspector outcome explanation; the quoted text is the name of a setting.
        return localized(
            "Opened automatically — only one app was eligible and “Always show the Window (even with one app)” is off.");
    }
    if (item.launchKind() == "userPicked") {
        //: History inspector outcome explanation when the user chose the app in the picker.
        return localized("You picked this app from the selection dialog.");
    }
    if (item.launchKind() == "cancelled") {
        //: History inspector outcome explanation when the picker was closed without choosing.
        return localized("The selection dialog was dismissed without picking, so no app was launched.");
    }
    //: History inspector outcome explanation for any other launch kind.
    return localized("Sent to the configured app.");
}

QString modifiersText(const NadrixHistoryItem &item) {
    return joined(
        {//: History inspector: Control modifier key symbol and name, as named on the Mac keyboard.
         {item.controlPressed(), localized("⌃ Control")},
         //: History inspector: Option modifier key symbol and name, as named on the Mac keyboard.
         {item.optionPressed(), localized("⌥ Option")},
         //: History inspector: Shift modifier key symbol and name, as named on the Mac keyboard.
         {item.shiftPressed(), localized("⇧ Shift")},
         //: History inspector: Command modifier key symbol and name, as named on the Mac keyboard.
         {item.commandPressed(), localized("⌘ Command")},
         {item.functionPressed(), "fn"}},
        " + ");
}

QString originText(const NadrixHistoryItem &item) {
    const auto extension = browserExtensionTypeFromRawValue(item.browserExtensionType());
    return joined(
        {//: History inspector origin: the link came from the macOS Share menu.
         {item.isShareMenu(), localized("Share Extension")},
         //: History inspector origin: the link came via Apple Handoff (feature name).
         {item.isHandoff(), localized("Handoff")},
         //: History inspector origin (noun): the file was sent to Nadrix for printing.
         {item.isForPrinting(), localized("Print")},
         //: History inspector origin; the argument is how the extension sent the link: Toolbar button, Context menu, or
         //: Link.
         {extension.has_value(), localized("Browser extension: %@", extension ? displayName(*extension) : QString())}},
        ", ");
}
