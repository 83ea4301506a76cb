#pragma once

#include <QList>
#include <QRegularExpression>

#include <vector>

enum class SyntaxColor : quint8 { plain, purple, brown, gray, teal, blue, orange };

struct SyntaxStyle {
    SyntaxColor color = SyntaxColor::plain;
    bool isBold = false;

    bool operator==(const SyntaxStyle &) const = default;
};

/// Knows the patterns of one script language.
class SyntaxHighlighter {
public:
    /// The style of each character. Where matches overlap the later rule's colour wins, and bold stays bold.
    std::vector<SyntaxStyle> highlight(const QString &text) const;

protected:
    void addRule(const QString &pattern, SyntaxStyle style);
    void addStringRules();

private:
    QList<std::pair<QRegularExpression, SyntaxStyle>> m_rules;
};

struct JavaScriptHighlighter : SyntaxHighlighter {
    JavaScriptHighlighter();
};

struct ZSHHighlighter : SyntaxHighlighter {
    ZSHHighlighter();
};
