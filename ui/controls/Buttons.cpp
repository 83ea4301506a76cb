/*
 * Builds buttons and menus whose actions run through alertOnFailure(). The button functions share
 * makeButton() and then adjust the result; an empty action leaves the click unconnected, which the
 * two menu openers use to attach their own. Menus are filled by a builder function just before
 * they appear: menuButton() keeps one menu and refills it at each opening, while showMenu() makes
 * one that lives until it closes.
 */
#include "ui/controls/Buttons.h"

#include "ui/controls/Stack.h"
#include "ui/theme/Alerts.h"
#include "ui/theme/PlainText.h"
#include "ui/theme/Symbols.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

namespace {

template <typename Button>
Button *makeButton(const QString &name, const QString &title, const Action &action, const QString &symbolName) {
    auto *button = named(new Button, name, title);
    // Styles leave next to no room between symbol and title.
    button->setText((symbolName.isEmpty() ? "" : " ") + plainTitle(title));
    button->setIcon(symbol(symbolName));
    button->setIconSize({14, 14});
    if (action)
        QObject::connect(button, &Button::clicked, button, [button, action] { alertOnFailure(button, action); });
    return button;
}

QMenu *lazyMenu(QWidget *owner, const MenuBuilder &build) {
    auto *menu = new QMenu(owner);
    menu->setToolTipsVisible(true);
    // Emptied first, or each opening would append the entries again.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, build] {
        clearMenu(*menu);
        build(*menu);
    });
    return menu;
}

// A submenu has its menu as parent, so this climbs to the first widget that is not a menu, or to
// null.
QWidget *ownerOf(QWidget *menu) {
    while (qobject_cast<QMenu *>(menu))
        menu = menu->parentWidget();
    return menu;
}

class ContentButton : public QPushButton {
public:
    // A push button's own hint comes from its text and icon, not from the content. A layout must
    // be installed before this is called.
    QSize sizeHint() const override { return layout()->sizeHint(); }

private:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        // The window has this attribute once the focus was moved by keyboard, so a mouse click
        // alone draws no ring.
        const bool showsFocus = hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
        const double shade = isDown() ? 0.1 : isEnabled() && underMouse() ? 0.04 : 0;
        Theme::drawPanel(painter, rect(), Theme::cornerRadius - 1, Theme::shade(palette(), shade),
                         showsFocus ? Theme::color(Tone::accent, palette()) : Qt::transparent, 2);
    }
};

} // namespace

QPushButton *button(const QString &name, const QString &title, const Action &action, const QString &symbolName) {
    auto *button = makeButton<QPushButton>(name, title, action, symbolName);
    // In a sheet, Return belongs to the confirming button alone.
    button->setAutoDefault(false);
    return button;
}

QToolButton *plainButton(const QString &name, const QString &title, const Action &action, const QString &symbolName) {
    auto *button = makeButton<QToolButton>(name, title, action, symbolName);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

QToolButton *symbolButton(const QString &name, const QString &title, const Action &action, const QString &symbolName) {
    QToolButton *button = plainButton(name, title, action, symbolName);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(26, 24);
    button->setToolTip(plainToolTip(title));
    return button;
}

QPushButton *contentButton(const QString &name, const QString &title, const Action &action, QWidget *content) {
    auto *button = makeButton<ContentButton>(name, title, action, {});
    // The title was needed for named(); what is seen is the content.
    button->setText({});
    button->setAutoDefault(false);
    // Repaints on enter and leave, which the shade under the mouse depends on.
    button->setAttribute(Qt::WA_Hover);
    layOut(button, Qt::Horizontal, {content});
    return button;
}

void spinWhile(QAbstractButton *button, const Condition &isBusy) {
    auto *turn = new QVariantAnimation(button);
    turn->setKeyValues({{0, 0.0}, {1, 360.0}});
    turn->setDuration(1000);
    turn->setLoopCount(-1);
    // Each frame is turned from this copy, so the blur of one turn does not add to the next.
    const QIcon atRest = button->icon();
    QObject::connect(turn, &QVariantAnimation::valueChanged, button, [button, atRest](const QVariant &angle) {
        const QPixmap upright = atRest.pixmap(button->iconSize() * 3, 1.0);
        const QPixmap turned = upright.transformed(QTransform().rotate(angle.toDouble()), Qt::SmoothTransformation);
        // Turning enlarges the bounding box, from 42 to about 59 at 45°; the middle is cut out so
        // that the icon keeps its size.
        button->setIcon(turned.copy(upright.rect().translated(turned.rect().center() - upright.rect().center())));
    });
    isBusy.source.observe(button, [=, holds = isBusy.holds] {
        button->setEnabled(!holds());
        holds() ? turn->start() : turn->stop();
        // Otherwise the last turned frame would stay after the stop.
        button->setIcon(atRest);
    });
}

QPushButton *menuButton(const QString &name, const QString &title, const MenuBuilder &build,
                        const QString &symbolName) {
    QPushButton *opener = button(name, title, {}, symbolName);
    QMenu *menu = lazyMenu(opener, build);
    // Only for the arrow: the button's own way of opening a menu runs a nested event loop.
    opener->setMenu(menu);
    // Must follow setMenu(), which is what connects the signal.
    QObject::disconnect(opener, &QPushButton::pressed, opener, nullptr);
    QObject::connect(opener, &QPushButton::clicked, menu,
                     [=] { menu->popup(opener->mapToGlobal(QPoint(0, opener->height()))); });
    return opener;
}

// No menu is set on the button, so it shows no arrow; each click builds a new one.
QToolButton *symbolMenuButton(const QString &name, const QString &title, const MenuBuilder &build,
                              const QString &symbolName) {
    QToolButton *opener = symbolButton(name, title, {}, symbolName);
    QObject::connect(opener, &QToolButton::clicked, opener,
                     [=] { showMenu(opener, opener->mapToGlobal(QPoint(0, opener->height())), build); });
    return opener;
}

QAction *addItem(QMenu &menu, const QString &title, const Action &action, const QIcon &icon) {
    QAction *item = menu.addAction(icon, plainTitle(title));
    QObject::connect(item, &QAction::triggered, item, [&menu, action] {
        // Later, because the action may rebuild or delete this very menu.
        QWidget *owner = ownerOf(&menu);
        // The owner is the context, so the action is dropped if the owner dies before it runs;
        // with no owner, the application stands in.
        QTimer::singleShot(0, owner ? static_cast<QObject *>(owner) : qApp,
                           [owner, action] { alertOnFailure(owner, action); });
    });
    return item;
}

QMenu &addSubmenu(QMenu &menu, const QString &title, const QIcon &icon) {
    QMenu *submenu = menu.addMenu(icon, plainTitle(title));
    submenu->setToolTipsVisible(true);
    return *submenu;
}

QAction *addCaption(QMenu &menu, const QString &title) {
    QAction *caption = menu.addAction(plainTitle(title));
    caption->setEnabled(false);
    return caption;
}

void clearMenu(QMenu &menu) {
    menu.clear();
    // clear() leaves submenus behind, as they are children of the menu and own their actions; they
    // would pile up with every refill. Deeper ones go with their parents.
    qDeleteAll(menu.findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
}

void showMenu(QWidget *owner, const QPoint &globalPosition, const MenuBuilder &build) {
    auto *menu = new QMenu(owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setToolTipsVisible(true);
    build(*menu);
    // An empty menu is never shown, so it would never close and delete itself.
    menu->isEmpty() ? menu->deleteLater() : menu->popup(globalPosition);
}
