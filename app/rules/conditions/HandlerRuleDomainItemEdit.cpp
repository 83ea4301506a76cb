/*
 * Keeps the pattern in one state, m_pattern, which the problem message, the preview and the Save
 * button all follow. Text from the field reaches that state only through takeText(), which
 * normalises it first. The caller reads pattern() after the sheet has finished; the rule itself is
 * only read here.
 */
#include "app/rules/conditions/HandlerRuleDomainItemEdit.h"

#include "app/routing/Handlers.h"
#include "app/routing/Patterns.h"
#include "app/rules/conditions/PatternHelp.h"
#include "app/rules/conditions/PatternPreview.h"
#include "app/rules/model/PatternValidation.h"
#include "platform/text/Localized.h"

HandlerRuleDomainItemEdit::HandlerRuleDomainItemEdit(QWidget *parent, const NadrixHandlerRule &rule,
                                                     const QString &initialPattern)
    : Sheet(parent, "patternSheet", PatternKind::of(rule.handler()).sheetTitle, {640, 760}),
      m_syntax(patternSyntax(rule.handler())),
      m_pattern(initialPattern) {
    addPatternSection(rule);
    form().section(localized("Help")).row(patternHelp(m_syntax));
    PatternPreview &preview = form().add(new PatternPreview);
    const NadrixHandler *handler = rule.handler();
    m_pattern.observe(this, [this, &preview, handler] {
        // An empty or invalid pattern gives an empty list, which clears the earlier examples from
        // the preview.
        QList<PatternExample> examples = canSave() ? makeExamples(pattern(), m_syntax) : QList<PatternExample>();
        // A file that routing gives another handler never meets this rule.
        for (PatternExample &example : examples) {
            if (example.url.isFileURL() && handler)
                example.matches = example.matches && reachesByName(handler->context(), example.url, *handler);
        }
        preview.setExamples(examples);
    });

    addCancel();
    enableWhen(addConfirm(localized("Save"), [this] { accept(); }), {m_pattern, [this] { return canSave(); }});
}

void HandlerRuleDomainItemEdit::addPatternSection(const NadrixHandlerRule &rule) {
    auto *field = named(new QLineEdit(pattern()), "pattern", windowTitle());
    field->setPlaceholderText(rule.domainRuleExample());
    // Normalises the initial pattern as well, before anything is typed.
    takeText(field);
    // textEdited is not emitted for setText(), so the correction in takeText() does not call it
    // again.
    connect(field, &QLineEdit::textEdited, this, [this, field] { takeText(field); });

    Label *message = (new Label({}, TextStyle::caption, Tone::error))->wrapping()->named("patternProblem");
    m_pattern.observe(message, [this, message] { message->setText(problem()); });

    // The scheme is a label beside the field and never part of pattern().
    const auto *handler = dynamic_cast<const NadrixSchemeHandler *>(rule.handler());
    Label *prefix = handler ? new Label(handler->scheme() + "://", TextStyle::body, Tone::secondary) : nullptr;
    form().section(windowTitle()).footer(message).row(hstack({prefix, expanding(field)}, 3));
}

// Corrects the field until normalising its text changes nothing, then stores the result. Where the
// loop stops early, the field keeps its trailing space but the state does not.
void HandlerRuleDomainItemEdit::takeText(QLineEdit *field) {
    QString text;
    while ((text = normalizedDomainPattern(field->text())) != field->text()) {
        // Without this, a path with a space in it could not be typed from left to right.
        if (m_syntax == PatternSyntax::file && !text.isEmpty() && field->text() == text + ' ')
            break;
        // Keeps the cursor at the same character when text is cut off in front: if "  abc" becomes
        // "abc" with the cursor at 4, the text is found at 2 and the cursor moves to 2.
        const int cursor = field->cursorPosition() - int(field->text().indexOf(text));
        field->setText(text);
        field->setCursorPosition(std::clamp(cursor, 0, int(text.size())));
    }
    m_pattern = text;
}

QString HandlerRuleDomainItemEdit::problem() const {
    return patternProblem(pattern(), m_syntax);
}
