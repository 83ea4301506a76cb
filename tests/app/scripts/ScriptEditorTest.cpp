/*
 * Checks the highlighters on plain strings and the script editor through its widgets. The fixture
 * opens a sheet, pushes the editor view onto it and shares the script and the example address with
 * it as states, so a test can write a state and look at the widget, or type and read the state.
 * Runs go through a callback that counts them and can hold one back.
 */
#include "app/scripts/ScriptEditorView.h"
#include "app/scripts/SyntaxHighlightEditor.h"
#include "tests/support/Widgets.h"
#include "ui/sheet/Sheet.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {

/// A letter for each character's colour, in upper case where it is bold.
QString lettersOf(const std::vector<SyntaxStyle> &styles) {
    QString letters;
    // The colour's number is the index into the letters, so their order must follow the
    // enumeration: 2 gives s, or S in bold. Bold text of colour 0 reads like plain text.
    for (const SyntaxStyle &style : styles)
        letters += (style.isBold ? ".PSGTBO" : ".psgtbo")[int(style.color)];
    return letters;
}

QStringList coloredRuns(const QPlainTextEdit &editor) {
    QStringList runs;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        for (const auto &range : block.layout()->formats())
            runs.append(block.text().mid(range.start, range.length));
    }
    return runs;
}

/// Runs the script once `letGo` has changed, so that nothing that happens before can see the run end.
Task<ScriptOutcome> runWhenLetGo(QString script, URL example, const Observable *letGo) {
    co_await qCoro(letGo, &Observable::changed);
    co_return co_await ScriptExecutorWrapper::runURLScript(script, example);
}

class ScriptEditorTest : public testing::Test {
protected:
    ScriptEditorTest() {
        const auto execute = [this] {
            ++runs;
            // `held` is emptied as it is read, so one run waits and the next starts at once. An
            // example address must be set by then, since value() throws without one.
            return held ? runWhenLetGo(script(), example().value(), std::exchange(held, nullptr))
                        : ScriptExecutorWrapper::runURLScript(script(), example().value());
        };
        sheet->form().section("Rule");
        sheet->addConfirm("Save", [] {});
        sheet->open();
        showWindow(*sheet);
        sheet->push(ScriptEditorView::title(), new ScriptEditorView({.script = script,
                                                                     .exampleURL = example,
                                                                     .defaultExampleURL = url("https://a.test/x"),
                                                                     .executeAsync = execute,
                                                                     .examples = {{"Short", "let a"}}}));
        editor = &widget<QPlainTextEdit>("script");
    }
    // The sheet has no parent that would delete it. Members are destroyed after this body, so the
    // states outlive the editor that was given them.
    ~ScriptEditorTest() override { delete sheet; }

    State<QString> script;
    State<std::optional<URL>> example;
    int runs = 0;
    /// Holds the next run until it changes.
    const Observable *held = nullptr;
    Sheet *sheet = new Sheet(nullptr, "sheet", "Edit", {640, 720});
    QPlainTextEdit *editor;
};

} // namespace

TEST(SyntaxHighlighter, LaterRulesWinAndBoldStays) {
    // In the first case the `for` within `format` is no word of its own and stays plain, while
    // `in` takes the colour of the string around it and keeps the keyword's bold, hence SS. In the
    // second, a string runs over the line break, but a quote that is never closed colours nothing.
    const std::tuple<SyntaxHighlighter, QString, QString> cases[] = {
        {JavaScriptHighlighter(), "if format \"a in\"", "PP........sssSSs"},
        {JavaScriptHighlighter(), "'a\nb' 'c", "sssss..."},
        {ZSHHighlighter(), "# if a && b\nx", "ggPPgggoogg.."},
        {ZSHHighlighter(), "$a $12 $? $ `b`", "BB.BBB.BB...ttt"},
    };
    for (const auto &[highlighter, text, expected] : cases)
        EXPECT_EQ(lettersOf(highlighter.highlight(text)), expected) << qPrintable(text);
}

TEST_F(ScriptEditorTest, TypingIndentsRecoloursEarlierLinesAndCanBeUndone) {
    script = "\t x = \"a\u00a0";
    editor->moveCursor(QTextCursor::End);
    pressKey(Qt::Key_Return);
    // The open quote colours nothing yet. Once its partner is typed on the second line, the first
    // line must gain its colour too.
    EXPECT_EQ(coloredRuns(*editor), QStringList());
    QTest::keyClicks(editor, "b\"");
    EXPECT_EQ(script(), "\t x = \"a\u00a0\n\t b\"");
    EXPECT_EQ(coloredRuns(*editor), (QStringList{"\"a\u00a0", "\t b\""}));

    click("scriptExamples");
    chooseMenuItem({"Short"});
    EXPECT_EQ(script(), "let a");
    EXPECT_EQ(coloredRuns(*editor), QStringList{"let"});
    // Setting the whole text anew would empty Qt's undo stack, so the example has to come in as an
    // edit.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_THAT(script(), Includes("x = "));
}

TEST_F(ScriptEditorTest, ATextFromOutsideKeepsSelectionAndScrollPosition) {
    script = QString("let a;\n").repeated(300);
    editor->find("a");
    editor->verticalScrollBar()->setValue(100);
    // Both texts have seven characters to a line, so the selection, the fifth character, turns
    // from a into b. Two hundred lines still leave room to stay scrolled to 100.
    script = QString("var b;\n").repeated(200);
    EXPECT_EQ(editor->textCursor().selectedText(), "b");
    EXPECT_EQ(editor->verticalScrollBar()->value(), 100);
}

TEST_F(ScriptEditorTest, ARunShowsItsOutcomeAndAFailureClearsIt) {
    script = "// Leave the old site\nif (url.hostname == 'a.test') {\n\tconsole.log(\"<b>moved\");\n"
             "\turl.hostname = 'b.test';\n}";
    example = url("https://a.test/x?" + QString("utm_source=newsletter&").repeated(6));
    // The second press comes while the first run is held.
    State<bool> letGo;
    held = &letGo;
    ASSERT_TRUE(waitUntil([] { return QApplication::activeWindow() != nullptr; }));
    // Without a widget the key goes to whatever has the focus, which is why an active window is
    // awaited first. The cast picks the overload for widgets.
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(runs, 1);
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
    letGo = true;
    const auto &result = widget<QPlainTextEdit>("scriptResult");
    EXPECT_THAT(result.toPlainText(), Includes("https://b.test/x?utm_source"));
    // The rows take their height once the layout has run, which a busy machine may take a while to do.
    EXPECT_TRUE(waitUntil([&] {
        // A QPlainTextEdit gives its document's height in lines and not in pixels, hence the
        // factor.
        return !result.horizontalScrollBar()->isVisible() && !result.verticalScrollBar()->isVisible() &&
               result.viewport()->height() >= result.document()->size().height() * result.fontMetrics().lineSpacing();
    }));
    EXPECT_THAT(widget<QPlainTextEdit>("scriptLog").toPlainText(), Includes("<b>moved"));
    inspect(*sheet, "script-editor");

    script = "for (;;) {}";
    click("runScript");
    // This script never ends by itself, which leaves time to type while it runs and before the
    // alert tells of its failure.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, ";");
    EXPECT_EQ(script(), "for (;;) {};");
    EXPECT_FALSE(widget("runScript").isEnabled());
    EXPECT_NE(answerAlert(), "");
    EXPECT_FALSE(findWidget("scriptResult") || findWidget("scriptLog"));
    EXPECT_TRUE(widget("runScript").isEnabled());
}
