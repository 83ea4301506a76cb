#pragma once

#include "platform/url/URL.h"
#include "ui/controls/Modifiers.h"

#include <QComboBox>
#include <QLineEdit>

// Controls that are bound both ways: the user's edit is written at once, and a change from elsewhere is shown.

QWidget *toggle(const QString &name, const QString &title, const Binding<bool> &value);
/// A switch with its title beside it, for use outside a form's row.
QWidget *labeledToggle(const QString &name, const QString &title, const Binding<bool> &value);

QLineEdit *textField(const QString &name, const QString &title, const Binding<QString> &value,
                     const QString &prompt = {});
/// The title is its prompt.
QLineEdit *searchField(const QString &name, const QString &title, const Binding<QString> &value);
/// An empty text, and one that is no URL, is none.
QLineEdit *urlField(const QString &name, const QString &title, const Binding<std::optional<URL>> &value,
                    const QString &prompt = {});
/// A text that is no whole number leaves the value as it is.
QLineEdit *numberField(const QString &name, const QString &title, const Binding<int> &value);

struct ChoiceLabel {
    QString title;
    QIcon icon;
    /// For a choice that shows its icon alone.
    QString accessibleTitle;
    /// A pop-up button draws a line above it.
    bool startsGroup = false;
};

/// The choices of a picker, with the position of the chosen one; none is chosen when the value is not among them.
class Choices {
public:
    template <typename T>
    using List = QList<std::pair<T, ChoiceLabel>>;

    template <typename T>
    Choices(Property<T> &value, const std::type_identity_t<List<T>> &choices) : Choices(Binding<T>(value), choices) {}

    template <typename T>
    Choices(const Binding<T> &value, const std::type_identity_t<List<T>> &choices)
        : index(value.template map<int>(
              [choices](const T &chosen) {
                  const auto found = std::ranges::find(choices, chosen, &std::pair<T, ChoiceLabel>::first);
                  return found == choices.end() ? -1 : int(found - choices.begin());
              },
              [choices](const int &position) { return choices[position].first; })) {
        for (const auto &choice : choices)
            labels.append(choice.second);
    }

    Binding<int> index;
    QList<ChoiceLabel> labels;
};

QComboBox *popUp(const QString &name, const QString &title, const Choices &choices);
/// Replaces the choices of a pop-up button.
void setChoices(QComboBox *popUp, const Choices &choices);
/// In these two each button is named "<name>.<position>".
QWidget *segments(const QString &name, const QString &title, const Choices &choices);
QWidget *radioGroup(const QString &name, const QString &title, const Choices &choices);
