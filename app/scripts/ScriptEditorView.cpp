/*
 * Puts a script editor and a test area on one form page and runs the script on request. The editor
 * works on the script binding from the options. A run awaits the executeAsync callback, then puts
 * its outcome into the result and log states, which the output fields observe. m_running disables
 * the Run button meanwhile, so its click and its shortcut cannot start a second run.
 */
#include "app/scripts/ScriptEditorView.h"

#include "app/scripts/SyntaxHighlightEditor.h"
#include "core/application/ApplicationError.h"
#include "platform/log/Logger.h"
#include "platform/text/Localized.h"
#include "ui/theme/Alerts.h"
#include "ui/theme/Symbols.h"

#include <QAbstractTextDocumentLayout>
#include <QShortcut>

namespace {

QWidget *captioned(const QString &title, const QString &markdown) {
    // Kept together at the top when the value beside it takes several lines.
    return vstack({new Label(title), markdownLabel(markdown, {}, TextStyle::caption, Tone::secondary), flexibleSpace},
                  2);
}

/// Unlike a label it breaks a long link anywhere, and scrolls through a long log.
QPlainTextEdit *outputText(const QString &name, const QString &title, const State<QString> &text, int mostLines) {
    auto *view = named(new QPlainTextEdit, name, title);
    view->setReadOnly(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setFont(Theme::font(TextStyle::monospaced));
    view->setWordWrapMode(QTextOption::WrapAnywhere);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->viewport()->setAutoFillBackground(false);
    view->document()->setDocumentMargin(0);
    const auto fit = [view, mostLines] {
        // The count includes wrapped lines, so one long link can need several. With a limit of 4,
        // three lines get the height of three, and nine lines get the height of four and scroll.
        const int lines = std::clamp(view->document()->lineCount(), 1, mostLines);
        view->setFixedHeight(lines * (view->fontMetrics().lineSpacing() + 1) + 2);
    };
    // A new width wraps the text anew and changes its size. The call is queued, so the height is
    // set after the layout has finished its own update and not from within it.
    QObject::connect(view->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, view, fit,
                     Qt::QueuedConnection);
    // The lambdas here and below hold the state by reference, so a temporary must not be passed;
    // the callers pass members of the page.
    text.observe(view, [view, &text, fit] {
        view->setPlainText(text());
        fit();
    });
    showWhen(view, {text, [&text] { return !text().isEmpty(); }});
    return view;
}

} // namespace

ScriptEditorView::ScriptEditorView(Options options) : m_options(std::move(options)) {
    fillExampleURL();
    addEditorSection();
    addTestSection();
}

QString ScriptEditorView::title() {
    return localized("Edit Script");
}

void ScriptEditorView::addEditorSection() {
    Section &editor = add(new Section(localized("JavaScript Editor")), 1);
    if (!m_options.examples.isEmpty()) {
        editor.accessory(menuButton("scriptExamples", localized("Examples"), [this](QMenu &menu) {
            // An example goes into the binding, not into the editor, which observes the binding
            // and takes the text from there. Each menu item keeps its own copy of the example.
            for (const ScriptExample &example : m_options.examples)
                addItem(menu, example.title, [this, example] { m_options.script.set(example.script); });
        }));
    }
    editor.accessory(symbolButton(
        "scriptHelp", localized("Help"), [this] { openHelp(m_options.helpURL); }, "questionmark.circle"));
    auto *code = new SyntaxHighlightEditor("script", localized("Script"), m_options.script, JavaScriptHighlighter());
    code->setMinimumHeight(300);
    editor.fill(code);
}

void ScriptEditorView::addTestSection() {
    QToolButton *runButton = plainButton(
        "runScript", localized("Run"), [this] { startTask(run()); }, "play.fill");
    runButton->setIcon(symbol("play.fill", Tone::accent));
    enableWhen(runButton, {m_running, [this] { return !m_running(); }});
    auto *shortcut = new QShortcut(this);
    // Clicking the button instead of calling run() keeps the check in one place: click() does
    // nothing while the button is disabled.
    connect(shortcut, &QShortcut::activated, runButton, &QToolButton::click);
    shortcut->setKeys({Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter});
    // key() gives the first of the two key sequences, so the help names Return and not the
    // keypad's Enter.
    setHelp(runButton, shortcut->key().toString(QKeySequence::NativeText));

    Section &test = section(localized("Test")).accessory(runButton);
    test.row(hstack({{captioned(localized("Input"), localized("Accesible as `url` object in JavaScript")), 4},
                     {urlField("exampleURL", localized("Input"), m_options.exampleURL), 5}},
                    12));
    test.row(hstack({{captioned(localized("Result"), localized("Run script to see the result")), 4},
                     {outputText("scriptResult", localized("Result"), m_result, 4), 5}},
                    12));
    Label *hint = markdownLabel(localized("Use `console.log(\"foo\")` to write to console for diagnotics."), {},
                                TextStyle::caption, Tone::secondary);
    // The log field hides itself while it is empty, so either the hint or the log is visible.
    showWhen(hint, {m_consoleLog, [this] { return m_consoleLog().isEmpty(); }});
    test.row(
        vstack({new Label(localized("Logs")), hint, outputText("scriptLog", localized("Logs"), m_consoleLog, 10)}, 2));
}

void ScriptEditorView::fillExampleURL() {
    if (!m_options.exampleURL.get())
        m_options.exampleURL.set(m_options.defaultExampleURL);
}

Task<> ScriptEditorView::run() {
    // The page may be closed while the script is running. After the co_await, members may be
    // touched only once this guard has been checked.
    const QPointer self(this);
    m_running = true;
    fillExampleURL();
    // A run that throws leaves this default outcome, which then replaces the result and log of the
    // run before.
    ScriptOutcome outcome;
    try {
        outcome = co_await m_options.executeAsync();
    } catch (const std::exception &error) {
        // An ApplicationError is only shown; other exceptions are logged as well.
        if (!dynamic_cast<const ApplicationError *>(&error))
            applicationLogger.error("Script failed. %{public}s", error);
        if (self)
            showErrorAlert(this, error);
    }
    if (!self)
        co_return;
    m_result = outcome.url ? outcome.url->absoluteString() : QString();
    QString log = outcome.consoleLog.value_or(QString());
    // One final line break is dropped, so that "a\nb\n" takes two lines in the field and not
    // three.
    m_consoleLog = log.endsWith('\n') ? log.chopped(1) : log;
    m_running = false;
}
