/*
 * Gives each UTF-16 unit of a text a style by running a list of regular expressions over it in
 * turn. The language classes fill that list in their constructors, and the order of those calls
 * decides which rule shows where two match.
 */
#include "app/scripts/SyntaxHighlighter.h"

#include <span>

std::vector<SyntaxStyle> SyntaxHighlighter::highlight(const QString &text) const {
    std::vector<SyntaxStyle> styles(text.size());
    for (const auto &[pattern, style] : m_rules) {
        for (const QRegularExpressionMatch &match : pattern.globalMatch(text)) {
            for (SyntaxStyle &character : std::span(styles).subspan(match.capturedStart(), match.capturedLength()))
                character = {style.color, style.isBold || character.isBold};
        }
    }
    return styles;
}

void SyntaxHighlighter::addRule(const QString &pattern, SyntaxStyle style) {
    // With the multiline option $ matches at each line end, so a shell comment stops with its
    // line.
    const auto options = QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    m_rules.append({QRegularExpression(pattern, options), style});
}

void SyntaxHighlighter::addStringRules() {
    // The text between the quotes may span lines. A quote without a partner matches nothing.
    addRule(R"("[^"]*")", {SyntaxColor::brown});
    addRule("'[^']*'", {SyntaxColor::brown});
}

JavaScriptHighlighter::JavaScriptHighlighter() {
    addRule("\\b(var|let|const|function|return|if|else|for|while|do|switch|case|break|continue|try|catch|throw|new|"
            "delete|typeof|instanceof|in|of|this|true|false|null|undefined)\\b",
            {SyntaxColor::purple, true});
    // Added after the keywords, so the word in "if" turns brown, though it keeps the keyword's
    // bold.
    addStringRules();
}

ZSHHighlighter::ZSHHighlighter() {
    addRule("#.*$", {SyntaxColor::gray});
    addStringRules();
    addRule("`[^`]*`", {SyntaxColor::teal});
    // Follows the strings, so $HOME inside double quotes still shows in blue.
    addRule(R"(\$\{?[a-zA-Z_][a-zA-Z0-9_]*\}?|\$[0-9]+|\$[@*#?$!-])", {SyntaxColor::blue, true});
    addRule("\\b(if|then|else|elif|fi|for|while|do|done|case|esac|function|return|local|export|unset|readonly|declare|"
            "typeset|alias|unalias|cd|pwd|echo|printf|read|test|source|exec|exit|break|continue|shift|set|trap|wait|"
            "jobs|bg|fg|kill|nohup|time|ulimit|umask|history|fc|which|whereis|type|command|builtin|hash|enable|"
            "disable|getopts|select|until|coproc|compgen|complete|compopt|mapfile|readarray|caller|dirs|popd|pushd|"
            "shopt|suspend|times|logout|eval|true|false)\\b",
            {SyntaxColor::purple, true});
    addRule(R"(\|\||&&|>>|<<|[<>]|[|&;]|\[|\]|\(|\)|\{|\})", {SyntaxColor::orange});
}
