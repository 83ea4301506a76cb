/*
 * Finds widgets by object name, drives them with synthetic mouse, key and wheel events, and
 * compares what the screen shows. A step waits through require(), which throws when its condition
 * does not come true, then sends the event and usually lets processEvents() settle the window.
 * findWidget resolves the names and looks in an active modal window first. scrollsLeavingOldPixels
 * and inspect build on these steps, and change the palette of the whole application as they go.
 */
#include "tests/support/Widgets.h"

#include "ui/theme/Symbols.h"
#include "ui/theme/Theme.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>

namespace {

void require(const std::function<bool()> &condition, const QString &failure) {
    if (!waitUntil(condition))
        throw Error(failure);
}

// The result is in the viewport's coordinates, since the viewport is what lies under the mouse in
// an item view. Scrolling comes first, because the rectangle of a row out of view lies outside the
// viewport.
std::pair<QWidget *, QPoint> rowPosition(const QString &listName, int row) {
    auto &list = widget<QAbstractItemView>(listName);
    require([&] { return row < list.model()->rowCount(); }, listName + " has too few rows");
    const QModelIndex index = list.model()->index(row, 0);
    list.scrollTo(index);
    return {list.viewport(), list.visualRect(index).center()};
}

bool isControl(const QWidget *candidate) {
    // Qt's own parts of a control, such as a field's clear button, have no focus of their own.
    return candidate->isVisible() && (candidate->focusPolicy() & Qt::TabFocus) &&
           (qobject_cast<const QAbstractButton *>(candidate) || qobject_cast<const QLineEdit *>(candidate) ||
            qobject_cast<const QComboBox *>(candidate) || qobject_cast<const QAbstractItemView *>(candidate) ||
            qobject_cast<const QPlainTextEdit *>(candidate));
}

} // namespace

QWidget *findWidget(const QString &name, const QWidget *root) {
    // A sheet hides a control of the same name in the window under it.
    if (const QWidget *modal = QApplication::activeModalWidget(); !root && modal) {
        // With the modal window as root, the inner call does not come back here. Without a match
        // there, the search goes on through all windows.
        if (QWidget *found = findWidget(name, modal))
            return found;
    }
    // The name is compared below because allWidgets, unlike findChildren, does not filter by it.
    // The root itself is not among its children, so it is never found.
    for (QWidget *candidate : root ? root->findChildren<QWidget *>(name) : QApplication::allWidgets()) {
        if (candidate->objectName() == name && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

QWidget *waitForWidget(const QString &name, const QWidget *root) {
    processEvents();
    require([&] { return findWidget(name, root) != nullptr; }, "No visible widget is named " + name);
    // widget() in the header casts this by reference, so a widget of another type throws
    // std::bad_cast.
    return findWidget(name, root);
}

void showWindow(QWidget &window) {
    window.show();
    // The comma asks for activation on every try and then reads the outcome, because the window
    // manager decides on it later.
    require([&] { return window.activateWindow(), window.isActiveWindow(); }, "The window did not become active");
}

// Waits until the control is enabled, its window has its minimum size and the control is laid out,
// each with a failure text of its own. A control in a hidden window passes the last wait.
void click(QWidget &control) {
    require([&] { return control.isEnabled(); }, control.objectName() + " is disabled");
    // A late report from the X server can squeeze a new window, and its buttons, for a moment.
    const QWidget &window = *control.window();
    require([&] { return window.width() >= window.minimumWidth() && window.height() >= window.minimumHeight(); },
            control.objectName() + " has no room");
    // A control that its layout has not placed yet has no size, and a button takes no click outside itself.
    require([&] { return !window.isVisible() || (control.isVisible() && !control.size().isEmpty()); },
            control.objectName() + " is not laid out");
    // A check box or a radio button takes clicks only on its mark and its text.
    QStyleOptionButton option;
    option.initFrom(&control);
    const auto mark = control.inherits("QCheckBox")      ? std::optional(QStyle::SE_CheckBoxIndicator)
                      : control.inherits("QRadioButton") ? std::optional(QStyle::SE_RadioButtonIndicator)
                                                         : std::nullopt;
    // A null point makes QTest click the middle of the widget. In a wide check box with a short
    // text that would miss, so the middle of the mark is used.
    QTest::mouseClick(&control, Qt::LeftButton, {},
                      mark ? control.style()->subElementRect(*mark, &option, &control).center() : QPoint());
    processEvents();
}

void click(const QString &name, const QWidget *root) {
    click(widget(name, root));
}

void typeText(const QString &name, const QString &text) {
    QWidget &field = widget(name);
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Delete);
    // Each character travels as the text of the event, so it needs no key code of its own. "a\nb"
    // is typed as a, Return, b.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &field, character == '\n' ? Qt::Key_Return : Qt::Key_unknown, character, {});
    processEvents();
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    require([] { return QApplication::activeWindow() != nullptr; }, "No window has the keyboard");
    // Without a widget, QTest sends the key to an open pop-up, or else to the widget with the
    // focus.
    QTest::keyClick(static_cast<QWidget *>(nullptr), key, modifiers);
    processEvents();
}

QStringList focusRound(const QWidget &window, Qt::Key key) {
    require([&] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &window; },
            "The window does not have the keyboard");
    const QWidget *start = QApplication::focusWidget();
    QStringList path{start->objectName()};
    // The first key is pressed although focused still equals start. Controls a, b and c give a b c
    // a: three steps, four names. A path of 80 names may still grow by one, which makes the limit
    // 80 steps. Widgets are compared, not names, so two controls of one name do not end the round
    // early.
    for (const QWidget *focused = start; path.size() == 1 || (focused != start && path.size() <= 80);) {
        // An editor of code takes Tab as text, and leaves with Ctrl+Tab.
        const auto *text = qobject_cast<const QPlainTextEdit *>(focused);
        const bool takesTab = text && !text->tabChangesFocus() && !text->isReadOnly();
        pressKey(key, key == Qt::Key_Tab && takesTab ? Qt::ControlModifier : Qt::NoModifier);
        focused = QApplication::focusWidget();
        if (!focused || focused->window() != &window)
            return path << "(left)";
        path.append(focused->objectName());
    }
    return path;
}

void choose(const QString &name, const QString &itemText) {
    auto &popUp = widget<QComboBox>(name);
    const int index = popUp.findText(itemText);
    if (index < 0 || !popUp.isEnabled())
        throw Error(name + " does not offer " + itemText);
    // setCurrentIndex does not emit activated, Qt's signal for a choice by the user, so that
    // follows by hand, even when the item was already current.
    popUp.setCurrentIndex(index);
    Q_EMIT popUp.activated(index);
    processEvents();
}

void chooseMenuItem(const QStringList &titles) {
    QMenu *menu = nullptr;
    for (const QString &title : titles) {
        const QMenu *parent = menu;
        // For the first title parent is null, so any open menu will do. After that the submenu
        // must have replaced its parent as the active pop-up, or the next title would be looked up
        // in the parent.
        require([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) && menu != parent; },
                "No menu opened for " + title);
        const auto actions = menu->actions();
        const auto item = std::ranges::find_if(
            actions, [&](QAction *action) { return action->text() == title && action->isEnabled(); });
        if (item == actions.end())
            throw Error("The menu does not offer " + title);
        // Making an item with a submenu active opens that submenu, and the next round waits for
        // it. Return goes only to an item without one, which triggers it.
        menu->setActiveAction(*item);
        if (!(*item)->menu())
            QTest::keyClick(menu, Qt::Key_Return);
    }
    processEvents();
}

void pickFile(const QString &path) {
    auto &panel = widget<QDialog>("filePanel");
    widget<QLineEdit>("fileNameEdit", &panel).setText(path);
    panel.accept();
    processEvents();
}

QStringList rowTexts(const QString &listName) {
    const QAbstractItemModel *model = widget<QAbstractItemView>(listName).model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, 0).data().toString());
    return texts;
}

void clickRow(const QString &listName, int row, Qt::KeyboardModifiers modifiers) {
    const auto [viewport, position] = rowPosition(listName, row);
    QTest::mouseClick(viewport, Qt::LeftButton, modifiers, position);
    processEvents();
}

void doubleClickRow(const QString &listName, int row) {
    // An item view takes a double click only on the row that it last saw pressed. The position is
    // asked for again afterwards, as the click may have changed the list.
    clickRow(listName, row);
    const auto [viewport, position] = rowPosition(listName, row);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, position);
    processEvents();
}

void openRowMenu(const QString &listName, int row) {
    const auto [viewport, position] = rowPosition(listName, row);
    QTest::mouseClick(viewport, Qt::RightButton, {}, position);
    // QTest hands its clicks straight to the widget, so no platform adds the context menu event
    // that follows a real right click.
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, viewport->mapToGlobal(position));
    QApplication::sendEvent(viewport, &event);
}

QString visibleText(const QWidget &root) {
    processEvents();
    QString text;
    for (const QWidget *child : root.findChildren<QWidget *>()) {
        // Labels, buttons and one-line fields have a property named text. A QPlainTextEdit calls
        // its own plainText, so its contents are left out.
        if (const QString own = child->property("text").toString(); child->isVisible() && !own.isEmpty())
            text += own + '\n';
    }
    return text;
}

bool alertWarns() {
    const auto &alert = widget<QMessageBox>("alert");
    // Drawn at the alert's own pixel ratio, as a difference in size or scale alone would make the
    // images unequal.
    const QPixmap warning =
        symbol("exclamationmark.triangle.fill", Tone::warning).pixmap({36, 36}, alert.devicePixelRatio());
    return alert.iconPixmap().toImage() == warning.toImage();
}

QString answerAlert(const QString &button) {
    auto &alert = widget<QMessageBox>("alert");
    // Read before the click, which may close the alert. trimmed() drops the line break left over
    // when there is no informative text.
    const QString text = (alert.text() + '\n' + alert.informativeText()).trimmed();
    click(button, &alert);
    return text;
}

QImage screenPixels(const QWidget &widget) {
    processEvents();
    // From the window itself, since the window manager may have moved it without Qt knowing yet.
    const QWidget &window = *widget.window();
    // grabWindow counts from the window's corner: a list at (20, 60) in its window is taken from
    // there, wherever the window stands. RGB32 then drops the alpha channel, so that only colours
    // are compared.
    const QPoint origin = widget.mapTo(&window, QPoint());
    return widget.screen()
        ->grabWindow(window.winId(), origin.x(), origin.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

namespace {

void turnWheel(QAbstractItemView &list, int notches) {
    QWidget &viewport = *list.viewport();
    const QPoint inside = viewport.rect().center();
    // One notch is 120 units, and a negative angle scrolls down: 5 notches give -600, and -2
    // notches give 240.
    QWheelEvent wheel(inside, viewport.mapToGlobal(inside), {}, {0, -120 * notches}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&viewport, &wheel);
}

void dragScrollBar(QAbstractItemView &list, int distance) {
    QScrollBar &bar = *list.verticalScrollBar();
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    // The style tells where the handle lies for the current value and range. A press beside it
    // would not start a drag.
    const QPoint handle =
        bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar).center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, handle);
    // Multiplying before dividing lands the last step on the full distance: 90 pixels go 22, 45,
    // 67, 90.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(&bar, handle + QPoint(0, distance * step / 4));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, handle + QPoint(0, distance));
}

void pressKeys(QAbstractItemView &list, Qt::Key key, int times) {
    list.setFocus();
    for (int time = 0; time < times; ++time)
        QTest::keyClick(&list, key);
}

/// Those that never end, such as a spinner's, do not count.
void waitForAnimations(const QWidget &window) {
    require(
        [&] {
            // Collected anew on each try, since one animation may start another as it ends.
            return std::ranges::none_of(
                window.findChildren<QAbstractAnimation *>(), [](const QAbstractAnimation *step) {
                    return step->state() == QAbstractAnimation::Running && step->loopCount() != -1;
                });
        },
        "An animation does not end");
    processEvents();
}

} // namespace

QList<Scroll> usualScrolls() {
    // sizeHintForRow gives -1 for an empty list, so max keeps the divisor above zero. A viewport
    // of 300 with rows of 24 holds 12: Down is pressed 14 times and Up 15, enough to pass the edge
    // of the view in a long list.
    const auto rowsInView = [](QAbstractItemView &list) {
        return list.viewport()->height() / std::max(1, list.sizeHintForRow(0));
    };
    // Each way begins where the one before it ended: Home returns to the top before the page keys,
    // and the wheel goes 5 notches down before 2 back.
    return {
        {"end", [](QAbstractItemView &list) { pressKeys(list, Qt::Key_End, 1); }},
        {"home", [](QAbstractItemView &list) { pressKeys(list, Qt::Key_Home, 1); }},
        {"page-down", [](QAbstractItemView &list) { pressKeys(list, Qt::Key_PageDown, 2); }},
        {"page-up", [](QAbstractItemView &list) { pressKeys(list, Qt::Key_PageUp, 1); }},
        {"down", [=](QAbstractItemView &list) { pressKeys(list, Qt::Key_Down, rowsInView(list) + 2); }},
        {"up", [=](QAbstractItemView &list) { pressKeys(list, Qt::Key_Up, rowsInView(list) + 3); }},
        {"wheel", [](QAbstractItemView &list) { turnWheel(list, 5); }},
        {"wheel-back", [](QAbstractItemView &list) { turnWheel(list, -2); }},
        {"scroll-bar", [](QAbstractItemView &list) { dragScrollBar(list, list.viewport()->height() / 3); }},
    };
}

QStringList scrollsLeavingOldPixels(QAbstractItemView &list, const QString &name) {
    // Given back like a way that failed, so a test that expects an empty list does not pass for a
    // list too short to scroll.
    if (list.verticalScrollBar()->maximum() == 0)
        return {"no scrolling at all"};
    const QString folder = qEnvironmentVariable("NADRIX_SCREENSHOTS");
    QStringList stale;
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? Theme::darkPalette() : Theme::lightPalette());
        waitForAnimations(*list.window());
        for (const auto &[way, scroll] : usualScrolls()) {
            scroll(list);
            waitForAnimations(*list.window());
            // Taken before the repaint, with whatever the scrolling left on the screen. repaint()
            // then draws the viewport at once, and a pixel that differs afterwards was out of
            // date.
            const QImage shown = screenPixels(*list.viewport());
            if (!folder.isEmpty()) {
                QDir().mkpath(folder);
                screenPixels(*list.window())
                    .save(folder + '/' + name + '-' + way + (dark ? "-dark.png" : "-light.png"));
            }
            list.viewport()->repaint();
            // A way that fails in both palettes is named once.
            if (screenPixels(*list.viewport()) != shown && !stale.contains(way))
                stale.append(way);
        }
    }
    QApplication::setPalette(Theme::lightPalette());
    return stale;
}

namespace {

/// Shift+Tab walks back every step that Tab takes, and both come round to where they began.
void expectRoundsBothWays(QWidget &window, const QString &name) {
    QWidget *start = QApplication::focusWidget();
    // The field of a row that is being renamed goes on to the next row, as the list's own edit.
    const auto *list = start ? qobject_cast<const QAbstractItemView *>(start->parentWidget()->parentWidget()) : nullptr;
    // Anything but an active sheet with the focus inside it is passed over without a failure. An
    // open pop-up would take the keys itself.
    if (!window.inherits("Sheet") || QApplication::activeWindow() != &window || QApplication::activePopupWidget() ||
        !start || start->window() != &window || (list && list->indexWidget(list->currentIndex()) == start))
        return;
    const QStringList forward = focusRound(window);
    QStringList backward = focusRound(window, Qt::Key_Backtab);
    // Tab gives a b c a and Shift+Tab gives a c b a, which reads a b c a once reversed. A round
    // that left the window ends in "(left)", so its last name differs from its first.
    std::ranges::reverse(backward);
    EXPECT_TRUE(forward.size() > 1 && forward.last() == forward.first() && backward == forward)
        << qPrintable(name) << "\nTab:       " << qPrintable(forward.join(' '))
        << "\nShift+Tab: " << qPrintable(backward.join(' '));
    // A round that was cut short may have ended on another control, and inspect takes its pictures
    // next.
    start->setFocus(Qt::OtherFocusReason);
}

} // namespace

void inspect(QWidget &window, const QString &name) {
    processEvents();
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        if (isControl(control) && (control->objectName().isEmpty() || control->accessibleName().isEmpty()))
            ADD_FAILURE() << "An unnamed " << control->metaObject()->className() << ": "
                          << qPrintable(control->objectName() + control->property("text").toString());
    }
    expectRoundsBothWays(window, name);
    const QString folder = qEnvironmentVariable("NADRIX_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // Light comes second, so it is the palette that stays set.
    for (const bool dark : {true, false}) {
        QApplication::setPalette(dark ? Theme::darkPalette() : Theme::lightPalette());
        waitForAnimations(window);
        // An open menu is a window of its own, which only the screen shows where it is.
        const QWidget *popup = QApplication::activePopupWidget();
        // A null rectangle adds nothing to the union. With a margin of 8 pixels, a window of 400
        // by 300 at (100, 100) that holds its whole menu is taken from (92, 92) at 416 by 316.
        const QRect both =
            window.frameGeometry().united(popup ? popup->frameGeometry() : QRect()).adjusted(-8, -8, 8, 8);
        const QPixmap picture =
            popup ? window.screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height()) : window.grab();
        picture.save(folder + '/' + name + (dark ? "-dark.png" : "-light.png"));
    }
}
