#include "app/rules/model/PatternKind.h"

#include "core/model/NadrixHandler.h"
#include "platform/text/Localized.h"

namespace {

PatternKind domainWords() {
    return {
        //: Placeholder of the empty list of domain patterns
        localized("No domains specified."),
        //: Name of the icon-only button that adds a domain pattern
        localized("Add domain rule…"),
        //: Section header over the domain patterns
        localized("Execute only when matches one of the following domains"),
        //: Header of the sheet for one domain pattern
        localized("Domain rule"),
        //: Add-condition menu item for domain patterns
        localized("Matches domain pattern…"),
    };
}

PatternKind phoneWords() {
    return {
        //: Placeholder of the empty list of phone patterns
        localized("No phones specified."),
        //: Name of the icon-only button that adds a phone pattern
        localized("Add phone rule…"),
        //: Section header over the phone patterns
        localized("Execute only when matches one of the following phones"),
        //: Header of the sheet for one phone pattern
        localized("Phone rule"),
        //: Add-condition menu item for phone patterns
        localized("Matches phone pattern…"),
    };
}

PatternKind globWords() {
    return {
        //: Placeholder of the empty list of glob patterns
        localized("No globs specified."),
        //: Name of the icon-only button that adds a glob pattern
        localized("Add glob rule…"),
        //: Section header over the glob patterns
        localized("Execute only when matches one of the following globs"),
        //: Header of the sheet for one glob pattern
        localized("Glob rule"),
        //: Add-condition menu item for glob patterns
        localized("Matches glob pattern…"),
    };
}

} // namespace

PatternSyntax patternSyntax(const NadrixHandler *handler) {
    if (!handler)
        return PatternSyntax::none;
    if (handler->isBrowserHandler())
        return PatternSyntax::web;
    if (handler->isMailHandler())
        return PatternSyntax::mail;
    if (handler->isTelHandler())
        return PatternSyntax::phone;
    return dynamic_cast<const NadrixSchemeHandler *>(handler) ? PatternSyntax::otherScheme : PatternSyntax::file;
}

PatternKind PatternKind::of(const NadrixHandler *handler) {
    const PatternSyntax syntax = patternSyntax(handler);
    return syntax == PatternSyntax::phone ? phoneWords() : syntax == PatternSyntax::file ? globWords() : domainWords();
}
