/*
 * Keeps a text document and a string binding in step and colours the code as it changes. Every
 * edit runs the highlighter over the whole text, and the lines whose styles differ get new formats
 * in their layouts. m_text is the text last exchanged with the binding, and m_isShowingText marks
 * edits that come from it; together they stop a change from echoing back. The contentsChange
 * connection is made before the binding is observed, so that no text arrives unstyled.
 */
#include "app/scripts/SyntaxHighlightEditor.h"

#include "ui/controls/Modifiers.h"
#include "ui/theme/Theme.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>

namespace {

// Dark palettes get the lighter shade of each pair. Plain leaves the switch and takes the
// palette's own text colour.
QColor colorOf(SyntaxColor color, const QPalette &palette) {
    const bool dark = Theme::isDark(palette);
    switch (color) {
    case SyntaxColor::plain:
        break;
    case SyntaxColor::purple:
        return dark ? 0xd49cf5 : 0x8a34b8;
    case SyntaxColor::brown:
        return dark ? 0xd4b088 : 0x8b5a2b;
    case SyntaxColor::gray:
        return dark ? 0x9a9aa0 : 0x707076;
    case SyntaxColor::teal:
        return dark ? 0x5fd0d8 : 0x0f7b85;
    case SyntaxColor::blue:
        return dark ? 0x78acff : 0x1f62d6;
    case SyntaxColor::orange:
        return dark ? 0xffa94d : 0xc25700;
    }
    return palette.text().color();
}

QTextCharFormat formatOf(SyntaxStyle style, const QPalette &palette) {
    QTextCharFormat format;
    format.setForeground(colorOf(style.color, palette));
    if (style.isBold)
        format.setFontWeight(QFont::Bold);
    return format;
}

} // namespace

SyntaxHighlightEditor::SyntaxHighlightEditor(const QString &name, const QString &title, const Binding<QString> &text,
                                             SyntaxHighlighter highlighter)
    : m_highlighter(std::move(highlighter)) {
    named(this, name, title);
    setFont(Theme::font(TextStyle::monospaced));
    setFrameShape(NoFrame);
    // The card behind it has round corners.
    viewport()->setAutoFillBackground(false);
    // Measured in the font set above, so the font must be set first.
    setTabStopDistance(4 * QFontMetricsF(font()).horizontalAdvance(' '));
    setInputMethodHints(Qt::ImhMultiLine | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    document()->setDocumentMargin(8);

    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { highlightEdit(position, added); });
    text.observe(this, [this](const QString &current) { showText(current); });
    // What the binding has filled in so far is the starting point, and Undo must not take it away.
    document()->clearUndoRedoStacks();
    connect(this, &QPlainTextEdit::textChanged, this, [this, text] {
        // m_text is set before the binding is, so the observer above finds its own text and leaves
        // the cursor alone.
        if (!m_isShowingText)
            text.set(m_text = code());
    });
}

QString SyntaxHighlightEditor::code() const {
    // One character replaces one, so indexes into this string equal document positions. m_styles
    // relies on that.
    return document()->toRawText().replace(QChar::ParagraphSeparator, '\n');
}

void SyntaxHighlightEditor::showText(const QString &text) {
    if (text == m_text)
        return;
    m_text = text;
    const QScopedValueRollback showing(m_isShowingText, true);
    const int anchor = textCursor().anchor(), position = textCursor().position();
    const int scroll = verticalScrollBar()->value();

    // As an edit, so that Undo brings back what an example replaced.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);

    const int end = cursor.position();
    // The new text may be shorter: a cursor at 120 goes to 80 if only 80 characters remain.
    // Setting the anchor first and the position second keeps the direction of the selection.
    cursor.setPosition(std::min(anchor, end));
    cursor.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    // Comes last, because setTextCursor() may scroll to the cursor.
    verticalScrollBar()->setValue(scroll);
}

void SyntaxHighlightEditor::keyPressEvent(QKeyEvent *event) {
    const bool hasControl = event->modifiers() & Qt::ControlModifier;
    if (!hasControl && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        insertIndentedLine();
    else if ((hasControl && event->key() == Qt::Key_Tab) || event->key() == Qt::Key_Backtab)
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): the text edit's own version keeps the focus.
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab);
    else
        QPlainTextEdit::keyPressEvent(event);
}

void SyntaxHighlightEditor::insertIndentedLine() {
    static const QRegularExpression indentation("^[ \t]*");
    // The new line replaces the selection, so the line where the selection starts gives the
    // indentation. After "    return x;" the next line begins with four spaces; without
    // indentation the match is empty.
    const QString line = document()->findBlock(textCursor().selectionStart()).text();
    insertPlainText('\n' + indentation.match(line).captured());
    ensureCursorVisible();
}

void SyntaxHighlightEditor::changeEvent(QEvent *event) {
    QPlainTextEdit::changeEvent(event);
    // The formats hold finished colours, so a new palette needs all of them made again although no
    // style has changed.
    if (event->type() == QEvent::PaletteChange && !m_styles.empty())
        paintStyles(0, int(m_styles.size()));
}

void SyntaxHighlightEditor::highlightEdit(int position, int added) {
    // One quote can change any line, so the whole text is matched; only lines that differ are laid out again.
    const std::vector<SyntaxStyle> old = std::exchange(m_styles, m_highlighter.highlight(code()));
    // Comparing from the front and from the back encloses the changed styles. Typing the second
    // quote into x'a;y at position 3 gives x'a';y, where the styles differ from index 1 up to 4,
    // so the text from 1 to 4 is painted and not just the new quote.
    const auto firstChange = std::ranges::mismatch(m_styles, old).in1;
    const auto changesEnd = std::mismatch(m_styles.rbegin(), m_styles.rend(), old.rbegin(), old.rend()).first.base();
    // If no style differs, the two ends cross, and the edit alone sets the range.
    paintStyles(std::min(position, int(firstChange - m_styles.begin())),
                std::max(position + added, int(changesEnd - m_styles.begin())));
}

void SyntaxHighlightEditor::paintStyles(int from, int to) {
    const QTextBlock first = document()->findBlock(from);
    int end = from;
    for (QTextBlock block = first; block.isValid() && block.position() <= to; block = block.next()) {
        // A block's length counts the separator at its end, which has no glyph to colour, hence
        // the minus one. For the last block this gives exactly the end of m_styles.
        const auto line = m_styles.begin() + block.position(), lineEnd = line + block.length() - 1;
        QList<QTextLayout::FormatRange> ranges;
        for (auto run = line; run != lineEnd;) {
            const auto runEnd = std::find_if(run, lineEnd, [run](SyntaxStyle style) { return style != *run; });
            // Plain runs need no format: "let x" in JavaScript yields a single range, start 0 and
            // length 3.
            if (*run != SyntaxStyle())
                ranges.append({int(run - line), int(runEnd - run), formatOf(*run, palette())});
            run = runEnd;
        }
        // Formats of the layout are no part of the document, so they touch neither Undo nor the cursor.
        block.layout()->setFormats(ranges);
        end = block.position() + block.length();
    }
    // Has the blocks laid out and drawn again with the formats just set.
    document()->markContentsDirty(first.position(), end - first.position());
}
