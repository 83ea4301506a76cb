/*
 * Lists the focus hints of a context and rebuilds the rows whenever the context reports a change.
 * Adding and editing open a second sheet with an edit operation of its own, while removal acts on
 * the context directly, after a question if rules still use the hint. None of these updates the
 * rows itself; that is left to the context's observer.
 */
#include "app/rules/conditions/FocusHintsEditSheet.h"

#include "app/routing/Rules.h"
#include "app/rules/conditions/FocusHintEditSheet.h"
#include "app/rules/model/Removal.h"
#include "app/rules/model/Sorting.h"
#include "platform/text/Localized.h"
#include "ui/theme/Alerts.h"

using HintEdit = EditOperation<NadrixFocusHint>;

FocusHintsEditSheet::FocusHintsEditSheet(QWidget *parent, ObjectContext &objects)
    : Sheet(parent, "focusHintsSheet", localized("Focus Hints"), {480, 360}), m_objects(objects) {
    auto *title = new Label({}, TextStyle::headline);
    Section &list = form().section().header(title);
    objects.observe(this, [this, title, &list] {
        const QList<NadrixFocusHint *> hints = focusHintsByName(m_objects);
        title->setText(localized("Focus Hints (%lld)", hints.size()));
        list.clearRows();
        // Rows are named by position, so the buttons of the first hint are "hint.0.edit" and
        // "hint.0.remove".
        for (int position = 0; NadrixFocusHint * hint : hints)
            list.fill(hintRow(hint, "hint." + QString::number(position++)));
    });

    QPushButton *add = button("addHint", localized("Add new…"), [this] { editHint(HintEdit::creating(m_objects)); });
    setHelp(add, localized("Add new focus hint"));
    addToBar(add);
    addConfirm(localized("Ok"), [this] { accept(); });
}

QWidget *FocusHintsEditSheet::hintRow(NadrixFocusHint *hint, const QString &name) {
    QWidget *edit =
        button(name + ".edit", localized("Edit…"), [=, this] { editHint(HintEdit::editing(hint, m_objects)); });
    QWidget *remove = button(name + ".remove", localized("Remove"), [=, this] { removeHint(hint); });
    QWidget *row = hstack({expanding((new Label(hint->name()))->eliding()), edit, remove}, 8, {11, 4, 6, 4});
    // The button texts are the same in each row; the description says which hint they act on.
    for (QWidget *control : {edit, remove}) {
        control->setAccessibleDescription(hint->name());
        revealOnHover(control, row);
    }
    return row;
}

void FocusHintsEditSheet::removeHint(NadrixFocusHint *hint) {
    const QList<NadrixHandlerRule *> rules = rulesUsing(m_objects, *hint);
    // A hint that no rule uses goes at once, without a question.
    if (rules.isEmpty())
        return removeFocusHint(m_objects, hint);
    QStringList names;
    for (const NadrixHandlerRule *rule : rules)
        names.append(displayName(*rule));
    //: Question before a focus hint is removed. The argument is the hint's name.
    const QString question = localized("Remove the focus hint “%@”?", hint->name());
    //: The argument lists the names of the rules, separated by commas.
    const QString effect = localized("These rules test for it: %@. A rule that has no other condition is turned off, "
                                     "so that it does not catch every link.",
                                     names.join(", "));
    askToConfirm(this, question, effect, localized("Remove"), [=, this] {
        // The answer comes later, and the hint may have been deleted by then.
        if (!hint->isDeleted())
            removeFocusHint(m_objects, hint);
    });
}

void FocusHintsEditSheet::editHint(const HintEdit &edit) {
    (new FocusHintEditSheet(this, edit, m_objects))->open();
}
