/*
 * Finds a handler's applications and rules by searching the object context for those that point
 * back to it, and puts them in order. The rules are cached until the context's generation moves
 * on. The scheme tests decide which example link and scripts a handler offers.
 */
#include "core/model/NadrixHandler.h"

#include "core/model/NadrixHandlerRule.h"

namespace {

// The cast gives null for file handlers, which therefore match no scheme. The comparison is
// case-sensitive.
bool handlesScheme(const NadrixHandler *handler, const char *scheme) {
    const auto *schemeHandler = dynamic_cast<const NadrixSchemeHandler *>(handler);
    return schemeHandler && schemeHandler->scheme() == QLatin1String(scheme);
}

} // namespace

QList<NadrixHandlerApp *> NadrixHandler::apps() const {
    auto apps = context().fetch<NadrixHandlerApp>([this](const auto *app) { return app->handler() == this; });
    std::ranges::stable_sort(apps, {}, [](const auto *app) { return app->appOrder(); });
    return apps;
}

QList<NadrixHandlerRule *> NadrixHandler::rules() const {
    auto &[generation, rules] = m_rules;
    // An unchanged generation means that the list can be used again without a fetch.
    if (generation == context().generation())
        return rules;
    rules = context().fetch<NadrixHandlerRule>([this](const auto *rule) { return rule->handler() == this; });
    // Sorting upwards and then reversing also reverses equals, so the one fetched later comes
    // first. A, B and C with orders 1, 2 and 1 end up as B, C, A.
    std::ranges::stable_sort(rules, {}, [](const auto *rule) { return rule->ruleOrder(); });
    std::ranges::reverse(rules);
    generation = context().generation();
    return rules;
}

// Both loops run over lists made beforehand, so changing `handler` does not disturb them. The
// order numbers are kept and may coincide with those already here.
void NadrixHandler::adoptAppsAndRules(const NadrixHandler &other) {
    for (NadrixHandlerApp *app : other.apps())
        app->handler = this;
    for (NadrixHandlerRule *rule : other.rules())
        rule->handler = this;
}

// Orders 0, 3 and 3 become 0, 1 and 2.
void NadrixHandler::updateAppsOrder() {
    for (int order = 0; NadrixHandlerApp * app : apps())
        app->appOrder = order++;
}

void NadrixHandler::updateRulesOrder() {
    const auto ordered = rules();
    // Counts down because the highest order is tried first: three rules get 2, 1 and 0.
    for (int order = int(ordered.size()); NadrixHandlerRule * rule : ordered)
        rule->ruleOrder = --order;
}

bool NadrixHandler::isBrowserHandler() const {
    return handlesScheme(this, "https");
}

bool NadrixHandler::isMailHandler() const {
    return handlesScheme(this, "mailto");
}

bool NadrixHandler::isTelHandler() const {
    return handlesScheme(this, "tel");
}

std::optional<URL> NadrixHandler::defaultUrlRewriteExample() const {
    if (isBrowserHandler())
        return URL::parse("https://www.example.com/path1/path2/?utm_example=tracking");
    if (isMailHandler())
        return URL::parse("mailto:someone@example.com?subject=Hello");
    if (isTelHandler())
        return URL::parse("tel:+18005550123");
    // Has to follow the three tests above, as those handlers are scheme handlers too. What remains
    // after it gets a file path.
    if (entity().kind == NadrixSchemeHandler::kind)
        return std::nullopt;
    return URL::fromFilePath(URL::properHomeDirectory().path() + "Documents/example.txt");
}

QList<ScriptExample> NadrixHandler::scriptExamples() const {
    return isBrowserHandler() ? ScriptExamples::webCleanUp() : QList<ScriptExample>();
}

void NadrixHandler::setPrivateIsDefault(bool isDefault) {
    // The first answer is found while a view reads it, and is no change.
    if (std::exchange(m_privateIsDefault, isDefault).value_or(isDefault) != isDefault)
        Q_EMIT changed();
}

NadrixSchemeHandler *NadrixSchemeHandler::find(const ObjectContext &context, const QString &scheme) {
    return context.fetch<NadrixSchemeHandler>([&](const auto *handler) { return handler->scheme() == scheme; })
        .value(0);
}
