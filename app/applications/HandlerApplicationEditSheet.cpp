/*
 * Builds a form for one entry and edits a copy of it that lives in a child context. The fields,
 * the icon menu, the key sheet and the script editor all work on that copy, so nothing reaches the
 * parent context until save() succeeds, and Cancel rolls the child back. The constructor decides
 * which sections appear from the entry's script type, its handler and its browser. Conditions
 * bound to the entry then show or enable single rows as its values change.
 */
#include "app/applications/HandlerApplicationEditSheet.h"

#include "app/applications/AppIconMenu.h"
#include "app/applications/HandlerApplicationAssignKeyView.h"
#include "app/applications/HandlerApplicationBrowserProfileEditView.h"
#include "app/applications/KeyCap.h"
#include "app/routing/ScriptTrials.h"
#include "app/scripts/ScriptEditorView.h"
#include "app/scripts/SyntaxHighlightEditor.h"
#include "app/store/PersistentService.h"
#include "app/tips/PopoverTip.h"
#include "platform/text/Localized.h"
#include "ui/apps/NadrixHandlerAppIcon.h"
#include "ui/sheet/SaveFailure.h"

HandlerApplicationEditSheet::HandlerApplicationEditSheet(QWidget *parent, const EditOperation<NadrixHandlerApp> &edit,
                                                         TipsContainer &tips)
    : Sheet(parent, "applicationSheet", localized("Edit application"), {640, 620}),
      m_edit(edit),
      m_app(edit.childObject) {
    addHeader(tips);
    addApplicationSection();
    // An entry with a script type gets only the script editor below its name. Profiles, rewriting,
    // launch options and the extension row are for entries without one.
    if (m_app->scriptType().isEmpty()) {
        if (m_app->canSupportProfiles())
            form().add(new HandlerApplicationBrowserProfileEditView(m_app));
        addRewriteSection();
        addLaunchSection();
        // Both tests are needed: an app that supports profiles can also be listed under a handler
        // that is not for browsers, where the extension row is left out.
        if (m_app->handler()->isBrowserHandler() && m_app->canSupportProfiles())
            addExtensionSection();
    } else {
        addScriptSection();
    }
    // m_app belongs to the child context, so rolling that back drops the changes made in this
    // sheet, including a new icon or key.
    addCancel([this] { m_edit.childContext->rollback(); });
    addConfirm(localized("Save"), [this] { save(); });
}

void HandlerApplicationEditSheet::addHeader(TipsContainer &tips) {
    // No callback is passed for changes, so choosing a picture does not save by itself; the choice
    // waits in the child context for Save or Cancel.
    QWidget *change =
        menuButton("changeIcon", localized("Change"), [this](QMenu &menu) { AppIconMenu(this, m_app).fill(menu); });
    popoverTip(change, tips, Tip::AppEditChangeIconTip);
    QWidget *icon = new NadrixHandlerAppIcon(m_app, AppSelectionDialogSize::xlarge);
    Label *name = new Label(NadrixHandlerApp::getNameFromPath(m_app->path()), TextStyle::title);
    Label *path = new Label(m_app->path(), TextStyle::callout, Tone::secondary);
    form().add(hstack({vstack({centered(icon), change}, 2),
                       expanding(vstack({name->eliding(), path->eliding(), flexibleSpace}, 2, {0, 10, 0, 0}))},
                      12));
}

void HandlerApplicationEditSheet::addApplicationSection() {
    // The key sheet writes to the edited copy and nothing is saved when it closes. A key assigned
    // here is therefore lost if this sheet is then cancelled.
    QWidget *assignedKey = contentButton(
        "assignedKey", localized("Assigned Key"),
        [this] { (new HandlerApplicationAssignKeyView(this, m_app))->open(); },
        hstack(
            {new Label(localized("Assigned Key"), TextStyle::body, Tone::secondary), new KeyCap(m_app->customKey, 20)},
            6, {8, 3, 4, 3}));
    Section &application = form().section(localized("Application")).accessory(assignedKey);
    application.text("name", localized("Name"), m_app->name, localized("Name"));
}

// The kind of handler decides what can be rewritten. Browser handlers offer a script or a regular
// expression, mail handlers a script only, and other scheme handlers get no section at all. What
// remains gets the parent folder switch, since it is handed paths instead of links.
void HandlerApplicationEditSheet::addRewriteSection() {
    const NadrixHandler *handler = m_app->handler();
    if (handler->isBrowserHandler()) {
        addURLRewriteSection(localized("This application does not support **`http(s)://`** scheme."), true);
    } else if (handler->isMailHandler()) {
        addURLRewriteSection(localized("This application does not support **`mailto://`** scheme."), false);
    } else if (!dynamic_cast<const NadrixSchemeHandler *>(handler)) {
        Section &path = form().section(localized("Path rewrite"),
                                       localized("You can configure to send a folder path instead of the file path. "
                                                 "Example is to open xcodeproj folder instead of the .xcodeproj file "
                                                 "in your editor."));
        path.toggle("parentFolder", localized("Open parent folder"), m_app->rewriteURLUseParentFolder);
    }
}

void HandlerApplicationEditSheet::addURLRewriteSection(const QString &warning, bool offersRegex) {
    using enum NadrixHandlerAppRewriteURLType;
    // The conditions below outlive this call. They may capture this reference because it refers to
    // the entry itself, whereas offersRegex is a parameter and has to be captured by value.
    NadrixHandlerApp &app = *m_app;
    Section &rewrite = form().section(localized("URL Rewrite"));
    rewrite.accessory(labeledToggle("rewrite", localized("Rewrite"), app.rewriteURL));
    // The warning appears only while rewriting is off and the app cannot open the scheme itself;
    // turning on the rewrite switch hides it.
    rewrite.warning(markdownLabel(warning)).shownWhen({app, [&app] {
                                                           return !app.rewriteURL() && !app.nativeSchemeSupport();
                                                       }});

    // offersRegex is part of the condition so that a mail entry whose stored type is regex still
    // gets the script row. Without it, that entry would show neither the expression fields nor a
    // way to edit the script.
    const Condition usesRegex(app, [&app, offersRegex] { return offersRegex && app.rewriteURLType() == regex; });
    if (offersRegex) {
        const Choices types(app.rewriteURLType,
                            {//: URL Rewrite picker segment: rewrite the URL with a JavaScript script
                             {script, {localized("Script")}},
                             //: URL Rewrite picker segment: rewrite the URL with a regular expression
                             {regex, {localized("Regex")}}});
        //: Label of the Script/Regex picker in the URL Rewrite section (rewrite with…)
        rewrite.segments("rewriteType", localized("With"), types).enabledWhen(app.rewriteURL);
        rewrite.text("expression", localized("Expression"), app.rewriteURLRegex, "https://(.*)")
            .shownWhen(usesRegex)
            .enabledWhen(app.rewriteURL);
        rewrite.text("substitution", localized("Substitution"), app.rewriteURLRegexSubstitution, "schema-app://$1")
            .shownWhen(usesRegex)
            .enabledWhen(app.rewriteURL);
    }
    // Shown exactly when the two regex fields are not, as it negates the same condition. Switching
    // rewriting off disables the row but leaves it visible.
    rewrite.navigation("editScript", localized("Edit script"), [this] { editRewriteScript(); })
        .shownWhen({app, std::not_fn(usesRegex.holds)})
        .enabledWhen(app.rewriteURL);
}

void HandlerApplicationEditSheet::addLaunchSection() {
    NadrixHandlerApp &app = *m_app;
    Section &launch = form().section(localized("Launch configuration"),
                                     localized("You can configure to always launch a new instance of the app, or not "
                                               "to activate the app after sending link, to keep it open in the "
                                               "background."));
    // The two switches are locked by different rules. A Firefox entry in private mode locks both,
    // a Chromium entry in private mode locks only the one for activation, and an entry with a
    // chosen profile also locks only that one.
    launch.toggle("newInstance", localized("New instance/window"), app.launchCreatesNewApplicationInstance)
        .help(localized("Whether you want the system to launch a new window or instance of the app."))
        .enabledWhen({app, [&app] { return !(app.isFirefox() && app.browserProfilePrivate()); }});
    launch.toggle("activates", localized("Activates"), app.launchActivates)
        .help(localized("Whether the system activates the app and brings it to the foreground."))
        .enabledWhen({app, [&app] { return !app.browserUseProfiles() && !app.browserProfilePrivate(); }});
}

void HandlerApplicationEditSheet::addExtensionSection() {
    const URL help = helpPage("browser-host");
    // What is neither Chromium nor Firefox falls through to the Safari text, so a further browser
    // family would need its own case before it.
    QWidget *extension = m_app->isChromium()  ? link("extension", localized("Chrome → Web Store → Nadrix"), help)
                         : m_app->isFirefox() ? link("extension", localized("Firefox → Add-ons → Nadrix"), help)
                                              : new Label(localized("Bundled with Nadrix application. Enable it in "
                                                                    "Safari settings."));
    form().section(localized("Browser extension")).row(localized("Extension"), extension);
}

void HandlerApplicationEditSheet::addScriptSection() {
    const QString usage = localized(
        "Script will be executed as `/bin/zsh -c '**Script Content**' -- '**URL1**' '**URL2**' .. '**URLN**'");
    // The editor is given the script field itself, not its text, so save() has no editor content
    // to collect.
    auto *editor = new SyntaxHighlightEditor("script", localized("Script"), m_app->script, ZSHHighlighter());
    editor->setMinimumHeight(220);
    Section &script = form().add(new Section, 1);
    script.header(vstack({new Label(localized("Script"), TextStyle::headline),
                          markdownLabel(usage, {}, TextStyle::callout, Tone::secondary)},
                         2));
    script.fill(editor);
}

void HandlerApplicationEditSheet::editRewriteScript() {
    // The script and its example are passed as fields, so the editor can change them, while the
    // default example and the sample scripts are passed as values. A trial runs on the edited
    // copy, so it can be made before anything is saved.
    push(ScriptEditorView::title(), new ScriptEditorView({
                                        .script = m_app->rewriteURLScriptText,
                                        .exampleURL = m_app->rewriteURLScriptExample,
                                        .defaultExampleURL = m_app->handler()->defaultUrlRewriteExample(),
                                        .executeAsync = [this] { return testRewriteScript(m_app); },
                                        .examples = m_app->scriptExamples(),
                                    }));
}

// Saving the child context hands the edits to the parent. The sheet closes only if that succeeds;
// after a failure it stays open with the edits still in place, so the user can try again or
// cancel.
void HandlerApplicationEditSheet::save() {
    const FailureReport report{PersistentService::logger, "failed to save the application. %{public}s",
                               //: Error alert when saving an edited application fails; %@ is the underlying error
                               //: description
                               localized("Failed to save the application. %@")};
    if (saveOrReport(this, *m_edit.childContext, report))
        accept();
}
