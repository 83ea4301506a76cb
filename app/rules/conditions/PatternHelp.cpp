#include "app/rules/conditions/PatternHelp.h"

#include "platform/text/Localized.h"
#include "ui/controls/Markdown.h"
#include "ui/controls/Stack.h"

namespace {

StackItem line(const QString &markdown, const QString &example = {}) {
    return markdownLabel(markdown, {example}, TextStyle::caption, Tone::secondary);
}

QList<StackItem> lines(PatternSyntax syntax) {
    const QString home = URL::properHomeDirectory().path();
    switch (syntax) {
    case PatternSyntax::web:
        return {
            //: Rule pattern syntax help line; %@ is an example pattern
            line(localized("• `%@` - exact domain match"), "example.com"),
            //: Rule pattern syntax help line; %@ is an example pattern
            line(localized("• `%@` - any subdomain"), "*.example.com"),
            //: Rule pattern syntax help line; %@ is an example pattern
            line(localized("• `%@` - any top-level domain"), "example.*"),
            //: Rule pattern syntax help line; %@ is an example pattern
            line(localized("• `%@` - path wildcards"), "example.com/path/*"),
            //: Rule pattern syntax help line; %@ is an example pattern
            line(localized("• `%@` - required query parameter"), "example.com?q=*"),
            //: Rule pattern syntax help line; %@ is an example pattern
            line(localized("• `%@` - a bit more complex"), "example.com/path/**/foo/**/bar?test=*"),
        };
    case PatternSyntax::mail:
        return {
            //: Rule pattern syntax help line; %@ is an example pattern
            line(localized("• `%@` - exact email"), "user@example.com"),
            //: Rule pattern syntax help line; %@ is an example pattern
            line(localized("• `%@` - any user"), "*@example.com"),
            //: Rule pattern syntax help line; %@ is an example pattern
            line(localized("• `%@` - domain wildcard"), "user@*.com"),
        };
    case PatternSyntax::file:
        return {
            //: Rule pattern syntax help line; %@ is the user's home folder path
            line(localized("• `%@*` - directory contents"), home),
            //: Rule pattern syntax help line; %@ is an example path pattern
            line(localized("• `%@` - file extension"), home + "Documents/*.pdf"),
            //: Rule pattern syntax help line; %@ is an example path pattern
            line(localized("• `%@` - any pdf file in directory tree"), home + "**/*.pdf"),
        };
    default:
        return {line(localized("• Use `*` for wildcards"))};
    }
}

} // namespace

QWidget *patternHelp(PatternSyntax syntax) {
    return vstack(QList{line("**%@**", localized("Pattern Syntax:"))} + lines(syntax), 4);
}
