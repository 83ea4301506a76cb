/*
 * Builds the sections of a form from a header, a card of rows and footers. The methods that make a
 * row wrap a control in a Row with suitable margins and pass it to add(), which puts it on the
 * card. Header and card start hidden and appear with their first content, so an empty section
 * shows neither. The methods return the section or the row, to be configured further.
 */
#include "ui/form/Section.h"

#include "ui/theme/Symbols.h"

#include <QPainter>

namespace {

constexpr int inset = 12;
constexpr QMargins rowMargins(inset, 7, inset, 7);
constexpr int rowHeight = 40;

// Only for widgets laid out by a box layout, since the cast is not checked.
QBoxLayout *boxOf(QWidget *widget) {
    return static_cast<QBoxLayout *>(widget->layout());
}

// Also names the control after the title for assistive tools, unless it already has a name of its
// own.
Label *titleLabel(const QString &title, QWidget *control) {
    Label *label = (new Label(title))->wrapping();
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(title);
    return label;
}

// The margins are one pixel smaller than a row's because fill() adds that pixel around the button.
// The strut of 26 and margins of 6 above and below make 38, and fill() brings this to the row
// height of 40.
QWidget *rowButton(const QString &name, const QString &title, const Action &action, const QList<StackItem> &items) {
    QWidget *content = hstack(items, 8, rowMargins - 1);
    boxOf(content)->addStrut(rowHeight - rowMargins.top() - rowMargins.bottom());
    return contentButton(name, title, action, content);
}

} // namespace

Row::Row(QWidget *content, QWidget *control, const QMargins &margins) : m_control(control) {
    // A strut rather than a minimum height, which would let the row be squeezed below what its content needs.
    layOut(this, Qt::Horizontal, {content}, 0, margins)->addStrut(rowHeight - margins.top() - margins.bottom());
}

Row &Row::help(const QString &text) {
    setHelp(this, text);
    m_control->setAccessibleDescription(text);
    return *this;
}

Row &Row::shownWhen(const Condition &condition) {
    showWhen(this, condition);
    return *this;
}

Row &Row::enabledWhen(const Condition &condition) {
    enableWhen(this, condition);
    return *this;
}

// Draws the line that parts a row from the one above. Going by position rather than by index keeps
// the topmost row free of a line even when the rows before it are hidden.
void Row::paintEvent(QPaintEvent *) {
    if (y() > 0)
        QPainter(this).fillRect(inset, 0, width() - 2 * inset, 1, Theme::separator(palette()));
}

Section::Section(const QString &title, const QString &subtitle)
    : m_header(hstack({}, 8, {inset, 0, 2, 0})), m_rows(vstack({}, 0)), m_card(card(m_rows, {})) {
    layOut(this, Qt::Vertical, {m_header, m_card}, 7);
    m_header->hide();
    m_card->hide();
    if (title.isEmpty())
        return;
    header(
        vstack({(new Label(title, TextStyle::headline))->wrapping(),
                subtitle.isEmpty() ? nullptr : (new Label(subtitle, TextStyle::callout, Tone::secondary))->wrapping()},
               2));
}

Section &Section::header(QWidget *content) {
    // The content goes first and takes the spare width, which pushes accessories to the trailing
    // end.
    boxOf(m_header)->insertWidget(0, content, 1);
    m_header->show();
    return *this;
}

Section &Section::accessory(QWidget *control) {
    // isHidden() tells whether the header itself was hidden; isVisible() would also be false while
    // the window is not yet shown. The empty widget takes the spare width in place of a title.
    if (m_header->isHidden())
        header(new QWidget);
    boxOf(m_header)->addWidget(control);
    return *this;
}

Section &Section::footer(const QString &text) {
    return footer((new Label(text, TextStyle::callout, Tone::secondary))->wrapping());
}

Section &Section::footer(QWidget *content) {
    boxOf(this)->addWidget(hstack({content}, 0, {inset, 0, inset, 0}));
    return *this;
}

Section &Section::shownWhen(const Condition &condition) {
    showWhen(this, condition);
    return *this;
}

Row &Section::toggle(const QString &name, const QString &title, const Binding<bool> &value) {
    // The colons are needed here and in the methods below, because the member hides the free
    // function of the same name.
    return row(title, ::toggle(name, title, value));
}

Row &Section::text(const QString &name, const QString &title, const Binding<QString> &value, const QString &prompt) {
    QLineEdit *field = textField(name, title, value, prompt);
    // The title and the field share the spare width one to two.
    return add(new Row(hstack({{titleLabel(title, field), 1}, {field, 2}}, inset), field, rowMargins));
}

Row &Section::popUp(const QString &name, const QString &title, const Choices &choices) {
    return row(title, ::popUp(name, title, choices));
}

Row &Section::segments(const QString &name, const QString &title, const Choices &choices) {
    return row(title, ::segments(name, title, choices));
}

Row &Section::radioGroup(const QString &name, const QString &title, const Choices &choices) {
    QWidget *group = ::radioGroup(name, title, choices);
    // The title is aligned with the top of the group, not with its middle. The margins above and
    // below grow from 7 to 11.
    return add(new Row(hstack({{titleLabel(title, group), 1, Qt::AlignTop}, group}, inset), group,
                       rowMargins + QMargins(0, 4, 0, 4)));
}

Row &Section::button(const QString &name, const QString &title, const Action &action, const QString &symbolName) {
    QPushButton *control = ::button(name, title, action, symbolName);
    return add(new Row(hstack({flexibleSpace, control}), control, rowMargins));
}

Row &Section::navigation(const QString &name, const QString &title, const Action &action) {
    return fill(rowButton(name, title, action,
                          {expanding(new Label(title)), new IconView(symbol("chevron.right", Tone::secondary), 12)}));
}

Row &Section::choice(const QString &name, const QString &title, const QString &symbolName, const QString &detail,
                     const Action &action) {
    return fill(rowButton(name, title, action,
                          {new IconView(symbol(symbolName, Tone::accent)), expanding(new Label(title)),
                           new Label(detail, TextStyle::caption, Tone::secondary)}));
}

Row &Section::warning(QWidget *message, QWidget *action) {
    return row(
        hstack({new IconView(symbol("exclamationmark.triangle.fill", Tone::warning)), expanding(message), action}));
}

Row &Section::row(const QString &title, QWidget *control) {
    return add(new Row(hstack({expanding(titleLabel(title, control)), control}, inset), control, rowMargins));
}

Row &Section::row(QWidget *content) {
    return add(new Row(content, content, rowMargins + QMargins(0, 2, 0, 2)));
}

Row &Section::fill(QWidget *content) {
    return add(new Row(content, content, {1, 1, 1, 1}));
}

void Section::clearRows() {
    for (QWidget *row : m_rows->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Deletion waits for the event loop, so that a row's own button may cause the clearing.
        // Hiding the row at once keeps it from taking up space beside new rows until then.
        row->hide();
        row->deleteLater();
    }
    // The next call of add() shows the card again.
    m_card->hide();
}

Row &Section::add(Row *row) {
    m_rows->layout()->addWidget(row);
    m_card->show();
    return *row;
}
