#pragma once

#include "core/model/NadrixHandler.h"
#include "ui/form/Form.h"

/// What the pages of a scheme, a file type and a group have in common. A page lists its own rows and then calls
/// addEditors().
/// Makes Nadrix the default through `claim`; for a handler without applications only once the user has agreed, since
/// what Nadrix then receives ends in an alert.
void claimWhenItCanOpen(QWidget *parent, const NadrixHandler &handler, const std::function<void()> &claim);

/// Runs `refresh` when the view comes into view, when its window becomes the active one, and whenever the desktop's
/// defaults change while it is in view.
void whenDefaultsMayHaveChanged(QWidget *view, const Action &refresh);

class HandlerPage : public Form {
protected:
    explicit HandlerPage(NadrixHandler *handler);

    void addWarningSwitch(Section &section);
    /// The switch is on and Nadrix is not the default.
    Condition warningIsDue() const;
    void addWarning(Section &section, QWidget *message, QWidget *action);
    QWidget *fixItButton();
    /// Applications, rules and the clean-up script.
    void addEditors();

    /// For a switch, whose every change is a finished edit.
    Binding<bool> savedAtOnce(Property<bool> &flag);
    void save();
    void refreshDefaultState();
    NadrixHandler &handler() const { return *m_handler; }

private:
    NadrixHandler *m_handler;
};
