#include "app/rules/conditions/FocusHintsEditSheet.h"

#include "app/rules/conditions/FocusHintEditSheet.h"
#include "app/rules/model/Sorting.h"
#include "platform/text/Localized.h"

using HintEdit = EditOperation<NadrixFocusHint>;

FocusHintsEditSheet::FocusHintsEditSheet(QWidget *parent, ObjectContext &objects)
    : Sheet(parent, "focusHintsSheet", localized("Focus Hints"), {480, 360}), m_objects(objects) {
    auto *title = new Label({}, TextStyle::headline);
    Section &list = form().section().header(title);
    objects.observe(this, [this, title, &list] {
        const QList<NadrixFocusHint *> hints = focusHintsByName(m_objects);
        title->setText(localized("Focus Hints (%lld)", hints.size()));
        list.clearRows();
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
    QWidget *remove = button(name + ".remove", localized("Remove"), [=, this] { m_objects.remove(hint); });
    QWidget *row = hstack({expanding((new Label(hint->name()))->eliding()), edit, remove}, 8, {11, 4, 6, 4});
    for (QWidget *control : {edit, remove}) {
        control->setAccessibleDescription(hint->name());
        revealOnHover(control, row);
    }
    return row;
}

void FocusHintsEditSheet::editHint(const HintEdit &edit) {
    (new FocusHintEditSheet(this, edit, m_objects))->open();
}
