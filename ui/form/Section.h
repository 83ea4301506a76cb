#pragma once

#include "ui/controls/Buttons.h"
#include "ui/controls/Fields.h"
#include "ui/controls/Markdown.h"
#include "ui/controls/Stack.h"

/// One line of a section. Its modifiers return the row, so that they chain.
class Row : public QWidget {
public:
    Row(QWidget *content, QWidget *control, const QMargins &margins);

    /// The switch, field or button of the row; for a row of free content, that content.
    template <typename T = QWidget>
    T *control() const {
        return qobject_cast<T *>(m_control);
    }

    Row &help(const QString &text);
    Row &shownWhen(const Condition &condition);
    Row &enabledWhen(const Condition &condition);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_control;
};

/// A header, rows on one card, and a footer. A view that is one section of a form derives from it.
///
/// A row with a control takes the control's object name first, and then the title.
class Section : public QWidget {
    Q_OBJECT

public:
    explicit Section(const QString &title = {}, const QString &subtitle = {});

    /// In place of the title.
    Section &header(QWidget *content);
    /// At the trailing end of the header.
    Section &accessory(QWidget *control);
    Section &footer(const QString &text);
    Section &footer(QWidget *content);
    Section &shownWhen(const Condition &condition);

    Row &toggle(const QString &name, const QString &title, const Binding<bool> &value);
    Row &text(const QString &name, const QString &title, const Binding<QString> &value, const QString &prompt = {});
    Row &popUp(const QString &name, const QString &title, const Choices &choices);
    Row &segments(const QString &name, const QString &title, const Choices &choices);
    Row &radioGroup(const QString &name, const QString &title, const Choices &choices);
    /// At the trailing edge.
    Row &button(const QString &name, const QString &title, const Action &action, const QString &symbolName = {});
    /// The whole row is a button with a chevron, for a page that is pushed.
    Row &navigation(const QString &name, const QString &title, const Action &action);
    /// The whole row is a button: one of several things to pick from.
    Row &choice(const QString &name, const QString &title, const QString &symbolName, const QString &detail,
                const Action &action);
    /// A warning sign, a label, and perhaps a button.
    Row &warning(QWidget *message, QWidget *action = nullptr);

    /// A title with any control at the trailing edge.
    Row &row(const QString &title, QWidget *control);
    /// Free content with the usual padding.
    Row &row(QWidget *content);
    /// Content that reaches the card's edges, such as a list or an editor.
    Row &fill(QWidget *content);

    /// Removes the rows, for a section whose rows follow a list.
    void clearRows();

private:
    Row &add(Row *row);

    QWidget *m_header;
    QWidget *m_rows;
    QWidget *m_card;
};
