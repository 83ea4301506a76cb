#pragma once

#include "ui/controls/Modifiers.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>

// Each control takes its object name first, and then its title, which is also its accessible name. What an action
// throws ends in an error alert.

using MenuBuilder = std::function<void(QMenu &menu)>;

QPushButton *button(const QString &name, const QString &title, const Action &action, const QString &symbolName = {});
/// Without a frame: symbol and title.
QToolButton *plainButton(const QString &name, const QString &title, const Action &action, const QString &symbolName);
/// Without a frame: the symbol alone, with the title as hover help.
QToolButton *symbolButton(const QString &name, const QString &title, const Action &action, const QString &symbolName);
/// Without a frame: other widgets in place of the title.
QPushButton *contentButton(const QString &name, const QString &title, const Action &action, QWidget *content);
/// Disables the button and turns its symbol while the work that it started goes on.
void spinWhile(QAbstractButton *button, const Condition &isBusy);

/// These two fill their menu anew each time it opens.
QPushButton *menuButton(const QString &name, const QString &title, const MenuBuilder &build,
                        const QString &symbolName = {});
QToolButton *symbolMenuButton(const QString &name, const QString &title, const MenuBuilder &build,
                              const QString &symbolName);

/// The title is shown as it is. The action runs once the menu has closed, unless the menu's owner has gone by then.
QAction *addItem(QMenu &menu, const QString &title, const Action &action, const QIcon &icon = {});
/// A submenu that goes when its parent is cleared by clearMenu().
QMenu &addSubmenu(QMenu &menu, const QString &title, const QIcon &icon = {});
/// A line of text that cannot be chosen, such as the header of a group of items.
QAction *addCaption(QMenu &menu, const QString &title);
void clearMenu(QMenu &menu);
/// Opens a menu at a point of the screen without waiting for it.
void showMenu(QWidget *owner, const QPoint &globalPosition, const MenuBuilder &build);
