/*
 * Builds form controls that show a bound value and write the user's edits back to it. A builder
 * names its control, observes the binding in a context that lives no longer than the control, and
 * writes from a signal of user input. Line edits share bindField(), which formats values and
 * parses text. Pickers work on Choices::index, a position in the list or -1 for none, which
 * setChoices() maps to the rows of a pop-up button and choiceButtons() to the ids of a button
 * group.
 */
#include "ui/controls/Fields.h"

#include "ui/controls/Stack.h"
#include "ui/controls/Switch.h"
#include "ui/theme/Label.h"
#include "ui/theme/PlainText.h"
#include "ui/theme/Symbols.h"

#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>

namespace {

/// `parse` gives none for a text that must not be written.
template <typename T>
QLineEdit *bindField(QLineEdit *field, const Binding<T> &value, std::function<QString(const T &)> format,
                     std::function<std::optional<T>(const QString &)> parse) {
    // With the value 7 in a number field, the typed text "007" differs from "7" but parses to 7,
    // so it stays; a change to 8 replaces it.
    value.observe(field, [=](const T &current) {
        // What is being typed stays, as long as it means the value.
        if (field->text() != format(current) && parse(field->text()) != std::make_optional(current)) {
            field->setText(format(current));
            // With the focus, typing goes on at the end; without it, the beginning of a long text
            // is what shows.
            field->setCursorPosition(field->hasFocus() ? int(field->text().size()) : 0);
        }
    });
    // Unlike textChanged, textEdited is not emitted by setText(), so the observer above cannot set
    // off a write.
    QObject::connect(field, &QLineEdit::textEdited, field, [=](const QString &text) {
        if (const auto parsed = parse(text))
            value.set(*parsed);
    });
    return field;
}

QLineEdit *makeField(const QString &name, const QString &title, const QString &prompt) {
    auto *field = named(new QLineEdit, name, title);
    field->setPlaceholderText(prompt);
    return field;
}

/// Scrolling a form must not change the value that happens to pass under the pointer.
class PopUp : public QComboBox {
    // An ignored event goes on to the parent, so the form keeps scrolling under the pointer.
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }
};

class Segment : public QRadioButton {
public:
    // Leaves 12 pixels at each side of the text and 4 above and below. The mnemonic flag has to
    // match the one in paintEvent(), or an ampersand would be measured differently from how it is
    // drawn.
    QSize sizeHint() const override { return fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(24, 8); }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    // No indicator is drawn, so the whole rectangle takes the click rather than the parts that the
    // style assigns to a radio button.
    bool hitButton(const QPoint &position) const override { return rect().contains(position); }

    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        // Qt sets this attribute on a window when the focus is moved by keyboard, so a mere click
        // brings no focus ring.
        const bool showsFocus = hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
        if (isChecked() || showsFocus) {
            Theme::drawPanel(
                painter, rect(), Theme::controlRadius - 1, isChecked() ? palette().button().color() : Qt::transparent,
                showsFocus ? Theme::color(Tone::accent, palette()) : Theme::shade(palette(), 0.17), showsFocus ? 2 : 1);
        }
        painter.setPen(palette().buttonText().color());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
};

class SegmentTrack : public QWidget {
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        Theme::drawPanel(painter, rect(), Theme::controlRadius, Theme::shade(palette(), 0.07));
    }
};

// The position in the list becomes the button's id, so ids compare directly with Choices::index.
// The buttons are returned without a parent and pass to the host when the caller lays them out.
template <typename Button>
QList<StackItem> choiceButtons(QWidget *host, const Choices &choices) {
    auto *group = new QButtonGroup(host);
    QList<StackItem> buttons;
    for (const ChoiceLabel &label : choices.labels) {
        auto *button = named(new Button, host->objectName() + '.' + QString::number(buttons.size()), label.title);
        button->setText(plainTitle(label.title));
        group->addButton(button, int(buttons.size()));
        buttons.append(button);
    }
    choices.index.observe(group, [group](int index) {
        // An exclusive group refuses to have none checked.
        group->setExclusive(false);
        // Tab enters at the chosen member, or at the first while none is; the arrows go on from there. The new entry
        // takes the place of the former one in the order of the Tab key.
        QAbstractButton *entry = group->button(index) ? group->button(index) : group->button(0);
        // When the choice goes from 0 to 2, button 0 is the former entry: its policy is read
        // before the loop changes it, and button 2 then follows it in the Tab order. With -1
        // nothing is checked and button 0 is the entry; without buttons the entry is null.
        QAbstractButton *former = nullptr;
        for (QAbstractButton *button : group->buttons()) {
            button->setChecked(group->id(button) == index);
            if (button->focusPolicy() & Qt::TabFocus)
                former = former ? former : button;
            button->setFocusPolicy(button == entry ? Qt::StrongFocus : Qt::ClickFocus);
        }
        if (former && entry && former != entry)
            QWidget::setTabOrder(former, entry);
        group->setExclusive(true);
    });
    // setChecked() does not emit idClicked, so the observer above causes no write. The binding is
    // copied because `choices` may be gone by the time of a click.
    QObject::connect(group, &QButtonGroup::idClicked, group, [index = choices.index](int id) { index.set(id); });
    return buttons;
}

} // namespace

QWidget *toggle(const QString &name, const QString &title, const Binding<bool> &value) {
    auto *control = named(new Switch, name, title);
    value.observe(control, [control](bool isOn) { control->setChecked(isOn); });
    QObject::connect(control, &Switch::clicked, control, [value](bool isOn) { value.set(isOn); });
    return control;
}

QWidget *labeledToggle(const QString &name, const QString &title, const Binding<bool> &value) {
    return hstack({new Label(title, TextStyle::body, Tone::secondary), toggle(name, title, value)}, 6);
}

// Parsing by identity accepts any text, so clearing the field writes an empty string.
QLineEdit *textField(const QString &name, const QString &title, const Binding<QString> &value, const QString &prompt) {
    return bindField<QString>(makeField(name, title, prompt), value, std::identity(), std::identity());
}

QLineEdit *searchField(const QString &name, const QString &title, const Binding<QString> &value) {
    QLineEdit *field = textField(name, title, value, title);
    field->addAction(symbol("magnifyingglass", Tone::secondary), QLineEdit::LeadingPosition);
    return field;
}

QLineEdit *urlField(const QString &name, const QString &title, const Binding<std::optional<URL>> &value,
                    const QString &prompt) {
    // The optional is nested: the outer one, which bindField() tests, is always filled here, so a
    // text that is no URL still writes an inner none instead of keeping the former URL.
    return bindField<std::optional<URL>>(
        makeField(name, title, prompt), value,
        [](const std::optional<URL> &url) { return url ? url->absoluteString() : QString(); },
        [](const QString &text) { return std::make_optional(URL::parse(text)); });
}

QLineEdit *numberField(const QString &name, const QString &title, const Binding<int> &value) {
    QLineEdit *field = makeField(name, title, {});
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance("0000000000"));
    // Nine digits at most keep the number within an int. Zero digits are allowed so that an empty
    // text or a lone "-" counts as acceptable; otherwise the validator could hold back
    // editingFinished, on which the restoring below depends.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]{0,9}"), field));
    // A field that was left empty shows the value that still holds.
    auto held = std::make_shared<QString>();
    value.observe(field, [held](int number) { *held = QString::number(number); });
    // With 42 held, clearing the field writes nothing, and leaving it brings "42" back.
    QObject::connect(field, &QLineEdit::editingFinished, field, [field, held] { field->setText(*held); });
    return bindField<int>(
        field, value, [](int number) { return QString::number(number); },
        [](const QString &text) {
            bool isNumber = false;
            // A failed toInt() also returns 0, so only the flag tells an empty text from a real
            // zero.
            const int number = text.toInt(&isNumber);
            return isNumber ? std::optional(number) : std::nullopt;
        });
}

QComboBox *popUp(const QString &name, const QString &title, const Choices &choices) {
    auto *popUp = named(new PopUp, name, title);
    // Strong focus covers Tab and clicks but not the wheel, so scrolling does not move the focus
    // here either.
    popUp->setFocusPolicy(Qt::StrongFocus);
    setChoices(popUp, choices);
    return popUp;
}

void setChoices(QComboBox *popUp, const Choices &choices) {
    // The connections of the former choices end with their context.
    delete popUp->findChild<QObject *>("choices", Qt::FindDirectChildrenOnly);
    // A child with a fixed name, so that the next call finds and deletes it. On the first call
    // there is none, and deleting null does nothing.
    auto *context = new QObject(popUp);
    context->setObjectName("choices");
    popUp->clear();
    // Separators take up rows, so each item carries its position as data. If the third of three
    // choices starts a group, it stands in row 3 with the data 2, and choosing it writes 2.
    for (int position = 0; const ChoiceLabel &label : choices.labels) {
        if (label.startsGroup)
            popUp->insertSeparator(popUp->count());
        popUp->addItem(label.icon, label.title, position++);
        if (!label.accessibleTitle.isEmpty())
            popUp->setItemData(popUp->count() - 1, label.accessibleTitle, Qt::AccessibleTextRole);
    }
    // No item carries -1, so findData() returns -1 for it and the pop-up button shows no choice.
    choices.index.observe(context, [popUp](int index) { popUp->setCurrentIndex(popUp->findData(index)); });
    QObject::connect(popUp, &QComboBox::activated, context,
                     [popUp, index = choices.index](int row) { index.set(popUp->itemData(row).toInt()); });
}

QWidget *segments(const QString &name, const QString &title, const Choices &choices) {
    // The name has to be set before choiceButtons() runs, which builds the buttons' names from it.
    QWidget *track = named(new SegmentTrack, name, title);
    layOut(track, Qt::Horizontal, choiceButtons<Segment>(track, choices), 0, {2, 2, 2, 2});
    return track;
}

QWidget *radioGroup(const QString &name, const QString &title, const Choices &choices) {
    QWidget *group = named(new QWidget, name, title);
    layOut(group, Qt::Vertical, choiceButtons<QRadioButton>(group, choices), 5);
    return group;
}
