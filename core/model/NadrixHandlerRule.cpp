/*
 * Answers questions about a rule from its attributes and its handler: whether it carries any
 * condition, and which sample pattern suits it.
 */
#include "core/model/NadrixHandlerRule.h"

bool NadrixHandlerRule::usesKeyModifiers() const {
    return useOnKeyModifierShift() || useOnKeyModifierFunction() || useOnKeyModifierOption() ||
           useOnKeyModifierCommand() || useOnKeyModifierControl();
}

bool NadrixHandlerRule::catchAllRule() const {
    // Neither `disabled` nor the choice of applications is looked at, so a disabled rule without
    // conditions still counts.
    return useOnSourceApps().isEmpty() && useOnDomains().isEmpty() && !scriptUse() && !usesKeyModifiers() &&
           !useOnAirDrop() && !useOnShareExtension() && !useOnHandoff() && useOnBrowserExtensionType().isEmpty() &&
           !focusHint();
}

QString NadrixHandlerRule::domainRuleExample() const {
    if (!handler())
        return {};
    if (handler()->isBrowserHandler())
        return "*.example.com";
    if (handler()->isMailHandler())
        return "*@example.com";
    if (handler()->isTelHandler())
        return "+1800*";
    if (handler()->entity().kind == NadrixSchemeHandler::kind)
        return {};
    return URL::properHomeDirectory().path() + "**/*";
}
