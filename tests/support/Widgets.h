#pragma once

#include "tests/support/Testing.h"

#include <QAbstractItemView>
#include <QWidget>

// Driving windows as a user does. What is not there, visible and enabled in time throws, which fails the test.

/// The visible widget of this object name in any window, or only under `root`. Null when there is none right now.
QWidget *findWidget(const QString &name, const QWidget *root = nullptr);
QWidget *waitForWidget(const QString &name, const QWidget *root = nullptr);

template <typename T = QWidget>
T &widget(const QString &name, const QWidget *root = nullptr) {
    return dynamic_cast<T &>(*waitForWidget(name, root));
}

/// Shows a window and waits until it has the keyboard.
void showWindow(QWidget &window);

void click(QWidget &control);
void click(const QString &name, const QWidget *root = nullptr);
/// Replaces the text of a field, key by key.
void typeText(const QString &name, const QString &text);
/// To the widget that has the focus.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
/// The object names of the controls that Tab, or Shift+Tab with Qt::Key_Backtab, visits from the focused one until it
/// is back there, both ends included; at most 80 steps. A step that leaves the window ends it with "(left)".
QStringList focusRound(const QWidget &window, Qt::Key key = Qt::Key_Tab);
/// Picks an item of a pop-up button.
void choose(const QString &name, const QString &itemText);
/// Picks an item of the open menu; several titles lead through submenus.
void chooseMenuItem(const QStringList &titles);

/// Answers the open file panel with this path.
void pickFile(const QString &path);

/// The rows of a list, by their display text.
QStringList rowTexts(const QString &listName);
void clickRow(const QString &listName, int row, Qt::KeyboardModifiers modifiers = {});
void doubleClickRow(const QString &listName, int row);
void openRowMenu(const QString &listName, int row);

/// What the X server shows of a widget. Unlike grab(), which draws the widget anew, this keeps what a paint left out.
QImage screenPixels(const QWidget &widget);
/// One way to scroll a list, by its name.
using Scroll = std::pair<QString, std::function<void(QAbstractItemView &)>>;
/// End, Home, the page and arrow keys, the wheel and a drag of the scroll bar, as a user does them.
QList<Scroll> usualScrolls();
/// Scrolls a list each way, in the light and the dark palette, and names the ways after which the screen shows it
/// otherwise than once it is drawn anew. When NADRIX_SCREENSHOTS names a folder, also leaves
/// "<name>-<way>-light.png" and "-dark.png" there, as the screen showed the list's window.
QStringList scrollsLeavingOldPixels(QAbstractItemView &list, const QString &name);

/// Every visible text under a widget, a line each.
QString visibleText(const QWidget &root);
/// Waits for an alert, and tells whether it carries the warning sign rather than that of a note.
bool alertWarns();
/// Waits for an alert, presses one of its buttons, and gives its title and informative text, a line each.
QString answerAlert(const QString &button = "ok");

/// Expects an object name and an accessible name on each control of the window, and of an active sheet that Shift+Tab
/// walks back the round that Tab takes. When NADRIX_SCREENSHOTS names a folder, also leaves "<name>-light.png" and
/// "<name>-dark.png" there.
void inspect(QWidget &window, const QString &name);
