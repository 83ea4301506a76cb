/*
 * Tests a request against the conditions of a rule and finds a title for the rule. All conditions
 * must hold, and one that is not set lets every request through. The values of a rule are copied
 * into `Conditions` and kept for each thread, so that trying many rules on link after link seldom
 * touches the rules themselves. Only the test for running applications goes back to the rule.
 */
#include "app/routing/Rules.h"

#include "app/routing/Patterns.h"
#include "core/model/NadrixFocusHint.h"
#include "platform/text/Localized.h"

#include <QDir>

namespace {

QString lastPathComponent(const QString &path) {
    return QDir::cleanPath(path).section('/', -1);
}

/// What matching reads of a rule, in one place: a thousand rules that lie apart in memory cost more to reach than to
/// test.
struct Conditions {
    explicit Conditions(const NadrixHandlerRule &rule)
        : handoff(rule.useOnHandoff()),
          shareExtension(rule.useOnShareExtension()),
          airDrop(rule.useOnAirDrop()),
          usesKeys(rule.usesKeyModifiers()),
          shift(rule.useOnKeyModifierShift()),
          command(rule.useOnKeyModifierCommand()),
          option(rule.useOnKeyModifierOption()),
          function(rule.useOnKeyModifierFunction()),
          control(rule.useOnKeyModifierControl()),
          showApplicationsType(rule.showApplicationsType()),
          extensionTypes(rule.useOnBrowserExtensionType()),
          focusHint(rule.focusHint() ? rule.focusHint()->name() : QString()),
          domains(rule.useOnDomains()),
          sourceApps(rule.useOnSourceApps()) {}

    bool handoff, shareExtension, airDrop;
    bool usesKeys, shift, command, option, function, control;
    NadrixHandlerRuleShowApplicationsType showApplicationsType;
    QSet<QString> extensionTypes;
    QString focusHint;
    PatternList domains;
    QStringList sourceApps;
};

/// Kept until any context changes; asking the rule's own context would mean reaching the rule. Rules are tried in
/// the same order for every link, so they are kept in that order and the next one is usually found where the last
/// one ended.
const Conditions &conditionsOf(const NadrixHandlerRule &rule) {
    // After rules A, B and C, `next` is 3. When A comes again, it is looked up in `places` and
    // `next` becomes 1, so B and C are then found without a lookup.
    struct Known {
        quint64 generation = 0;
        std::vector<std::pair<const NadrixHandlerRule *, Conditions>> inOrder;
        std::unordered_map<const NadrixHandlerRule *, size_t> places;
        size_t next = 0;
    };
    thread_local Known known;
    // Must come before any lookup: the entries are copies, and the pointers serve only to
    // recognize a rule, so neither may outlast a change.
    if (known.generation != ObjectContext::latestGeneration())
        known = {.generation = ObjectContext::latestGeneration()};
    if (known.next >= known.inOrder.size() || known.inOrder[known.next].first != &rule) {
        // The current size is the index that a new entry is about to get. A known rule keeps its
        // old place.
        const auto [place, isNew] = known.places.try_emplace(&rule, known.inOrder.size());
        if (isNew)
            known.inOrder.emplace_back(&rule, Conditions(rule));
        known.next = place->second;
    }
    // The reference lasts only until the next call on this thread, which may add an entry and move
    // the others.
    return known.inOrder[known.next++].second;
}

// A flag demands its origin, but a flag that is off excludes nothing: a rule without `handoff`
// also takes requests from Handoff. Of several extension types, one is enough.
bool matchesOrigin(const Conditions &rule, const OpenContext &context) {
    return (!rule.handoff || context.handoff) && (!rule.shareExtension || context.shareMenu) &&
           (!rule.airDrop || context.sourceApp.path == "/usr/libexec/sharingd") &&
           (rule.extensionTypes.isEmpty() ||
            (context.browserExtensionType && rule.extensionTypes.contains(rawValue(*context.browserExtensionType))));
}

bool matchesFocusHint(const Conditions &rule, const OpenContext &context) {
    return rule.focusHint.isEmpty() || rule.focusHint == context.focusHint;
}

// The keys must agree exactly, so a rule for Shift refuses Shift with Command. A key that was not
// captured counts as not pressed.
bool matchesKeys(const Conditions &rule, const OpenContext::OpenContextKeyModifiers &keys) {
    return !rule.usesKeys ||
           (rule.shift == keys.shift.value_or(false) && rule.command == keys.command.value_or(false) &&
            rule.option == keys.option.value_or(false) && rule.function == keys.function.value_or(false) &&
            rule.control == keys.control.value_or(false));
}

// Every link needs a matching pattern, though not the same one; a single link without one fails
// the whole request.
bool matchesPatterns(const PatternList &patterns, const QList<URL> &urls) {
    return patterns.isEmpty() || std::ranges::all_of(urls, [&](const URL &url) { return patterns.matchesAny(url); });
}

bool isSameApplication(const QString &sender, const QString &entry) {
    // A user's copy of a desktop entry takes the place of the system's.
    if (entry.endsWith(u".desktop") && sender.endsWith(QStringView(entry).mid(entry.lastIndexOf('/'))))
        return true;
    // An entry also covers what lies below it: "/opt/app" takes "/opt/app/bin/run" but not
    // "/opt/application", where the next character is no slash.
    return sender.startsWith(entry, Qt::CaseInsensitive) &&
           (sender.size() == entry.size() || sender[entry.size()] == '/');
}

bool matchesSender(const QStringList &entries, const std::optional<QString> &path) {
    // An unknown sender meets only a rule that names no senders.
    if (entries.isEmpty() || !path)
        return entries.isEmpty();
    const QString sender = QDir::cleanPath(*path);
    return std::ranges::any_of(entries, [&](const QString &entry) {
        // An empty entry would be a prefix of every path, and the slash that follows would make it
        // match any absolute one.
        return !entry.isEmpty() && isSameApplication(sender, QDir::cleanPath(entry));
    });
}

// Despite its name, `allRunning` needs just one running application, out of all those of the
// handler; `selectedRunning` looks only at the ones selected in the rule. A rule without a handler
// fails the former. Other types pass without asking for processes.
bool matchesRunning(NadrixHandlerRuleShowApplicationsType type, const NadrixHandlerRule &rule,
                    const OpenContext &context) {
    using enum NadrixHandlerRuleShowApplicationsType;
    const auto isRunning = [&](const NadrixHandlerApp *app) { return context.isRunning(*app); };
    if (type == selectedRunning)
        return std::ranges::any_of(rule.selectedApps(), isRunning);
    if (type == allRunning)
        return rule.handler() && std::ranges::any_of(rule.handler()->apps(), isRunning);
    return true;
}

} // namespace

bool matches(const NadrixHandlerRule &rule, const OpenContext &context) {
    const Conditions &conditions = conditionsOf(rule);
    // The cheapest first; the last one reads the list of processes.
    return matchesOrigin(conditions, context) && matchesFocusHint(conditions, context) &&
           matchesKeys(conditions, context.keyModifiers) && matchesPatterns(conditions.domains, context.urls) &&
           matchesSender(conditions.sourceApps, context.sourceApp.path) &&
           matchesRunning(conditions.showApplicationsType, rule, context);
}

// The first condition that is set gives the title. Senders and domains do so only when there is
// exactly one: a rule with two domains and a focus hint, and nothing else, is named after the
// hint.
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
