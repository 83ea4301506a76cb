/*
 * Supplies the localized title, message and, where there is one, button title of each tip. tipView
 * in PopoverTip.cpp calls contentOf when it builds a callout, passes the message through
 * markdownLabel, and makes a button only for a non-empty action title. Which tip is shown is
 * decided in TipsContainer.cpp, so a text here has to fit the test that rulesHold makes there.
 */
#include "app/tips/TipsContainer.h"

#include "platform/text/Localized.h"

TipContent contentOf(Tip tip) {
    using enum Tip;
    // There is no default case, so a compiler that checks enum switches can point out a tip that
    // was added without a text.
    switch (tip) {
    case GetToSettingsWithoutMenuBarIconTip:
        return {
            localized("Access Settings without the Menu Bar Icon"),
            localized(
                "If the menu bar icon is hidden, you can still access Nadrix Settings by opening the app from Applications while it's already running.")};
    case AddApplicationTip:
        return {
            localized("Add the same app multiple times"),
            localized(
                "You can add the same application or browser multiple times and configure each instance differently — for example, to open links in the background or use a different browser profile.")};
    // Shown only while hasApps is true, as there has to be something to double-click.
    case DoubleClickTip:
        return {
            localized("Double-click to edit"),
            localized(
                "You can configure how Nadrix launches applications — including name, overlay icon, rewriting the URL or file path, or specifying a particular browser profile to use.")};
    case RemoveAllApplicationTip:
        return {localized("Remove all applications"),
                localized("To remove all applications from this handler, select them all and click this button.")};
    // Needs at least two rules: with rulesCount at 1 there is nothing to reorder, and rulesHold
    // returns false.
    case RulesOrderTip:
        return {
            localized("Drag and drop rules to reorder them"),
            localized(
                "You can drag and drop rules to change their order — the same applies to applications. The order of applications determines how they appear in the app selection window. The order of rules is also important: the first rule that matches the conditions will be used.")};
    case AddRuleTip:
        return {
            localized("Add rules"),
            localized(
                "Rules let you control how Nadrix handles URLs and files. For example, you can create one rule to show all applications when you hold the Command key, and another rule to send the URL directly to the default application.")};
    case RemoveTrackingParametersTip:
        return {
            localized("Remove tracking parameters from URL"),
            localized(
                "You can edit the script that Nadrix uses before matching rules to remove URL tracking parameters.")};
    // The backticks are Markdown for code, so a translation has to keep them in pairs.
    case MailToMessageSchemeTip:
        return {
            localized("Support for message: Scheme"),
            localized(
                "When you drag a message from an email application such as Mail to Notes, it creates a reference using the `message:` scheme. You can make Nadrix the default handler for the `message:` scheme and open it in different mail clients, including webmail services.")};
    // The one tip with a third string. Its button calls performAction, which has a branch for this
    // tip alone, so an action title on another tip also needs a branch there.
    case AlwaysShowApplicationListTip:
        return {
            localized("“Always show the Window (even with one app)” is enabled"),
            localized(
                "The app selection window is always shown because this setting is enabled in General settings. Turn it off if you want the application to launch automatically without showing the dialog."),
            //: Tip action button that turns off the “Always show the Window (even with one app)” setting in General
            //: settings.
            localized("Turn it off now")};
    // Appears only while noConditions is set, which is what lets the text call the rule a
    // catch-all.
    case AddConditionsTip:
        return {
            localized("No conditions specified"),
            localized(
                "This is a catch-all rule because no conditions are specified. Add conditions to run this rule only when certain key modifiers are used, for specific URL patterns, and more.")};
    case LaunchConfigurationTip:
        return {
            localized("Which apps to use?"),
            localized(
                "This is a list of all the apps you’ve added for this URL scheme or file type. You can choose to always show all apps, only the selected ones, or just those that are already running.")};
    case AppEditChangeIconTip:
        return {localized("Change icon"),
                localized("You can change the icon of application by clicking on the icon button.")};
    }
    // Reached only by a value outside the enumeration; the result then has three empty strings.
    return {};
}
