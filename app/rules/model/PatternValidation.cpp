#include "app/rules/model/PatternValidation.h"

#include "platform/text/Localized.h"

#include <QRegularExpression>

QString patternProblem(const QString &pattern, PatternSyntax syntax) {
    static const QRegularExpression leadingScheme(R"(^[a-zA-Z][a-zA-Z0-9+.\-]*://)");
    const bool isForLinks = syntax != PatternSyntax::file && syntax != PatternSyntax::none;
    const bool isAddress = syntax == PatternSyntax::mail && pattern.contains('@');
    const qsizetype addressPieces = pattern.split('@', Qt::SkipEmptyParts).size();

    if (isForLinks && pattern.contains(leadingScheme))
        //: Validation error in the rule pattern editor
        return localized("Domain pattern should not start with a scheme like 'http://' or 'https://'");
    if (isForLinks && pattern.contains(' '))
        //: Validation error in the rule pattern editor
        return localized("Pattern cannot contain spaces");
    if (isAddress && addressPieces == 1)
        //: Validation error in the rule pattern editor
        return localized("Email pattern must have a domain after '@'");
    if (isAddress && addressPieces != 2)
        //: Validation error in the rule pattern editor
        return localized("Invalid email pattern - must contain exactly one '@' symbol");
    if (syntax == PatternSyntax::file && pattern.startsWith('/') && pattern.contains("//"))
        //: Validation error in the rule pattern editor
        return localized("File path pattern contains invalid double slashes");
    if (pattern.contains("***"))
        //: Validation error in the rule pattern editor
        return localized("Pattern cannot contain 3 wildcards '***'");
    if (pattern.startsWith('.'))
        //: Validation error in the rule pattern editor
        return localized("Pattern cannot start with a dot '.'");
    if (pattern.endsWith('.'))
        //: Validation error in the rule pattern editor
        return localized("Pattern cannot end with a dot '.'");
    return {};
}
