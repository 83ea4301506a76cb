#include "app/routing/Rules.h"

#include "app/routing/Patterns.h"
#include "core/model/NadrixFocusHint.h"
#include "platform/text/Localized.h"

#include <QDir>

namespace {

QString lastPathComponent(const QString &path) {
    return QDir::cleanPath(path).section('/', -1);
}

bool matchesOrigin(const NadrixHandlerRule &rule, const OpenContext &context) {
    const auto &extensionTypes = rule.useOnBrowserExtensionType();
    return (!rule.useOnHandoff() || context.handoff) && (!rule.useOnShareExtension() || context.shareMenu) &&
           (!rule.useOnAirDrop() || context.sourceApp.path == "/usr/libexec/sharingd") &&
           (extensionTypes.isEmpty() ||
            (context.browserExtensionType && extensionTypes.contains(rawValue(*context.browserExtensionType))));
}

bool matchesFocusHint(const NadrixHandlerRule &rule, const OpenContext &context) {
    const NadrixFocusHint *hint = rule.focusHint();
    return !hint || hint->name().isEmpty() || hint->name() == context.focusHint;
}

bool matchesKeys(const NadrixHandlerRule &rule, const OpenContext::OpenContextKeyModifiers &keys) {
    return !rule.usesKeyModifiers() || (rule.useOnKeyModifierShift() == keys.shift.value_or(false) &&
                                        rule.useOnKeyModifierCommand() == keys.command.value_or(false) &&
                                        rule.useOnKeyModifierOption() == keys.option.value_or(false) &&
                                        rule.useOnKeyModifierFunction() == keys.function.value_or(false) &&
                                        rule.useOnKeyModifierControl() == keys.control.value_or(false));
}

bool matchesPatterns(const QStringList &patterns, const QList<URL> &urls) {
    return patterns.isEmpty() || std::ranges::all_of(urls, [&](const URL &url) { return matchesAny(url, patterns); });
}

bool isSameApplication(const QString &sender, const QString &entry) {
    // A user's copy of a desktop entry takes the place of the system's.
    if (entry.endsWith(u".desktop") && sender.endsWith(QStringView(entry).mid(entry.lastIndexOf('/'))))
        return true;
    return sender.startsWith(entry, Qt::CaseInsensitive) &&
           (sender.size() == entry.size() || sender[entry.size()] == '/');
}

bool matchesSender(const QStringList &entries, const std::optional<QString> &path) {
    if (entries.isEmpty() || !path)
        return entries.isEmpty();
    const QString sender = QDir::cleanPath(*path);
    return std::ranges::any_of(entries, [&](const QString &entry) {
        return !entry.isEmpty() && isSameApplication(sender, QDir::cleanPath(entry));
    });
}

bool matchesRunning(const NadrixHandlerRule &rule, const OpenContext &context) {
    using enum NadrixHandlerRuleShowApplicationsType;
    const auto isRunning = [&](const NadrixHandlerApp *app) { return context.isRunning(*app); };
    if (rule.showApplicationsType() == selectedRunning)
        return std::ranges::any_of(rule.selectedApps(), isRunning);
    if (rule.showApplicationsType() == allRunning)
        return rule.handler() && std::ranges::any_of(rule.handler()->apps(), isRunning);
    return true;
}

} // namespace

bool matches(const NadrixHandlerRule &rule, const OpenContext &context) {
    // The cheapest first; the last one reads the list of processes.
    return matchesOrigin(rule, context) && matchesFocusHint(rule, context) && matchesKeys(rule, context.keyModifiers) &&
           matchesPatterns(rule.useOnDomains(), context.urls) &&
           matchesSender(rule.useOnSourceApps(), context.sourceApp.path) && matchesRunning(rule, context);
}

QString displayName(const NadrixHandlerRule &rule) {
    if (!rule.name().isEmpty())
        return rule.name();
    if (rule.useOnHandoff())
        return "Handoff";
    if (rule.useOnShareExtension())
        return localized("Share Extension");
    if (rule.useOnAirDrop())
        return "AirDrop";
    if (!rule.useOnBrowserExtensionType().isEmpty())
        return localized("Browser Extension");
    if (rule.useOnSourceApps().size() == 1) {
        const QString &path = rule.useOnSourceApps().first();
        return path.endsWith(".desktop") ? NadrixHandlerApp::getNameFromPath(path) : lastPathComponent(path);
    }
    if (rule.useOnDomains().size() == 1)
        return rule.useOnDomains().first();
    if (rule.usesKeyModifiers())
        return localized("Key Modifiers");
    return rule.focusHint() ? rule.focusHint()->name() : localized("Rule");
}

bool focusHintExists(const ObjectContext &objects, const QString &name) {
    return !objects.fetch<NadrixFocusHint>([&](const auto *hint) { return hint->name() == name; }).isEmpty();
}
