#pragma once

#include "app/scripts/SyntaxHighlighter.h"
#include "ui/controls/Binding.h"

#include <QPlainTextEdit>

/// A code editor that is bound both ways, for Section::fill(). Return carries the indentation over, Tab types a tab,
/// and Ctrl+Tab leaves.
class SyntaxHighlightEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    SyntaxHighlightEditor(const QString &name, const QString &title, const Binding<QString> &text,
                          SyntaxHighlighter highlighter);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    /// Unlike toPlainText(), this keeps no-break spaces.
    QString code() const;
    void showText(const QString &text);
    void insertIndentedLine();
    void highlightEdit(int position, int added);
    void paintStyles(int from, int to);

    SyntaxHighlighter m_highlighter;
    std::vector<SyntaxStyle> m_styles;
    /// What the binding holds.
    QString m_text;
    bool m_isShowingText = false;
};
