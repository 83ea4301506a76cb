#pragma once

#include "app/routing/ScriptExecutorWrapper.h"
#include "core/model/ScriptExamples.h"
#include "platform/help/Help.h"
#include "ui/form/Form.h"

/// The page on which a JavaScript is written and tried out. Edits go straight into the bindings.
///
///     push(ScriptEditorView::title(), new ScriptEditorView({.script = app->rewriteURLScriptText, …}));
class ScriptEditorView : public Form {
    Q_OBJECT

public:
    struct Options {
        Binding<QString> script;
        Binding<std::optional<URL>> exampleURL;
        /// Stored in place of a missing example URL when the page opens and before each run.
        std::optional<URL> defaultExampleURL;
        /// Runs the bound script. What it throws ends in an alert.
        std::function<Task<ScriptOutcome>()> executeAsync;
        QList<ScriptExample> examples;
        URL helpURL = helpPage("scripts");
    };

    explicit ScriptEditorView(Options options);
    static QString title();

private:
    void addEditorSection();
    void addTestSection();
    void fillExampleURL();
    Task<> run();

    Options m_options;
    State<bool> m_running;
    State<QString> m_result;
    State<QString> m_consoleLog;
};
