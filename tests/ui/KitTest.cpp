/*
 * Drives form controls, lists and sheets as a user would, with clicks and key presses on shown
 * windows, then checks bound states, focus, X window properties or pixels on screen. The KitTest
 * fixture builds one form whose controls share a few State members, so a change made through one
 * control can be read back from the state or from another control. Widgets are found by object
 * name, and a member of a group adds its index, as in segments.1. Effects that arrive later, such
 * as window moves and scrolling, are awaited with waitUntil() before later steps rely on them.
 */
#include "tests/support/Screen.h"
#include "tests/support/Widgets.h"
#include "ui/list/ListEditor.h"
#include "ui/sheet/ApplicationPicker.h"
#include "ui/theme/Symbols.h"

#include <QScreen>
#include <QScrollBar>
#include <QTest>

using testing::ElementsAre;

namespace {

// The form is built and shown in the constructor, so a test starts with a visible window. Tests
// depend on the object names, the order of the rows and the starting values, so a new control here
// also changes the expected Tab order in TabFollowsTheLayout.
class KitTest : public testing::Test {
protected:
    KitTest() {
        Section &fields =
            form.section("Fields", "Each is bound both ways.").accessory(labeledToggle("more", "More", more));
        fields.text("name", "Name", name, "Unnamed");
        // The two rows depend on the same toggle in different ways: while more is false the link
        // field is hidden and cannot be found, whereas the count field is there but disabled.
        fields.row("Link", urlField("link", "Link", address)).shownWhen(more);
        fields.row("Count", numberField("count", "Count", count)).enabledWhen(more);
        // Pop-up and segments share these choices and the state behind them, so choosing in one
        // moves the other. The index in a segment's name is not its value: segments.1 stands for
        // 2, "Two".
        const Choices counts(count, {{1, {"One"}}, {2, {"Two"}}});
        fields.popUp("popUp", "Pop-up", counts);
        fields.segments("segments", "Segments", counts);
        // The argument contains markup on purpose, and so does the error thrown by the button:
        // both stand for text from outside that must be shown literally.
        fields.warning(markdownLabel("Not the default for **`%@`** files", {"<b>.md"}),
                       button("fix", "Fix it", [] { throw Error("<i>No"); }));
        fields.navigation("next", "Edit script", [] {});
        form.section("List").footer("Drag rows to reorder them.").fill(list);
        form.resize(560, 680);
        showWindow(form);
    }

    State<bool> more;
    State<QString> name;
    State<std::optional<URL>> address;
    State<int> count{1};
    State<QStringList> words{{"a", "b", "c", "d"}};
    QString edited;
    // Members are destroyed in reverse order, so the form, declared after the states, goes first,
    // while the states its controls are bound to still exist. The list below must likewise follow
    // words, which its initialiser uses.
    Form form;
    ListEditor<QString> *list = new ListEditor<QString>(
        words, {
                   .name = "words",
                   .title = "Words",
                   .items = [this] { return words(); },
                   .describe =
                       [](const QString &word) {
                           return ListItem{.title = word, .icon = symbol("globe"), .trailingMarks = {{"K"}}};
                       },
                   .addButton = symbolButton("add", "Add", {}, "plus"),
                   .edit = [this](const QString &word) { edited = word; },
                   .remove =
                       [this](const QStringList &gone) {
                           QStringList rest = words();
                           // Rows are matched by their text, not by position, so two equal words
                           // would be removed together. The words used in these tests are
                           // distinct.
                           rest.removeIf([&](const QString &word) { return gone.contains(word); });
                           words = rest;
                       },
                   .reorder = [this](const QStringList &order) { words = order; },
               });
};

} // namespace

TEST_F(KitTest, ControlsAreBoundBothWays) {
    // findWidget() is used where absence is the expected result; widget() is for controls that
    // must be there.
    EXPECT_FALSE(findWidget("link"));
    EXPECT_FALSE(widget("count").isEnabled());
    click("more");
    typeText("link", "https://a.test/a b");
    // The state receives the encoded address, with %20 for the space, while the field keeps the
    // text as it was typed. Writing the state back into the field would change the text under the
    // user's hands.
    EXPECT_EQ(address(), url("https://a.test/a%20b"));
    EXPECT_EQ(widget<QLineEdit>("link").text(), "https://a.test/a b");

    // One click has to reach two other controls through count: segments.1 sets it to 2, the pop-up
    // then reads "Two" and the number field "2".
    click("segments.1");
    EXPECT_EQ(widget<QComboBox>("popUp").currentText(), "Two");
    EXPECT_EQ(widget<QLineEdit>("count").text(), "2");
    name = "from elsewhere";
    EXPECT_EQ(widget<QLineEdit>("name").text(), "from elsewhere");
    clickRow("words", 1);
    inspect(form, "kit");

    // The letter is dropped and the former 2 is replaced, which leaves 7. As 7 is not among the
    // choices, the segment for 2 must lose its check mark instead of keeping a stale one.
    typeText("count", "x7");
    EXPECT_EQ(count(), 7);
    EXPECT_FALSE(widget<QAbstractButton>("segments.1").isChecked());
}

// With more off, Tab passes over the hidden link and the disabled count. The segments take a
// single stop, at the member chosen by count = 1, and the list is one stop however many rows it
// has.
TEST_F(KitTest, TabFollowsTheLayout) {
    widget("more").setFocus();
    QStringList visited;
    for (int step = 0; step < 7; ++step) {
        pressKey(Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(visited, (QStringList{"name", "popUp", "segments.0", "fix", "next", "words", "add"}));
}

// A label with two links counts as two stops in both directions. Focus stays on the same widget
// between them, so the selected text tells which link is current; for the buttons the object name
// is recorded instead.
TEST(KitLinks, TabStopsOnceAtEachLinkOfAText) {
    QWidget window;
    Label *text = markdownLabel("See [one](https://a.test/) and [two](https://b.test/).");
    layOut(&window, Qt::Vertical, {button("before", "Before", {}), text, button("after", "After", {})});
    showWindow(window);
    widget("before").setFocus();
    QStringList stops;
    for (const Qt::Key key :
         {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab}) {
        pressKey(key);
        const QWidget *focus = QApplication::focusWidget();
        stops.append(focus == text ? text->selectedText() : focus->objectName());
    }
    EXPECT_EQ(stops, (QStringList{"one", "two", "after", "two", "one", "before"}));
}

// Two ways of showing foreign text are checked. In a Markdown label the argument <b>.md has its
// angle brackets escaped, while the markup of the pattern around it still works; the alert is set
// to plain text, so <i>No appears as written.
TEST_F(KitTest, OutsideTextIsNeverMarkupAndAFailureIsAnAlert) {
    EXPECT_THAT(visibleText(form), Includes("<b><code>&lt;b&gt;.md</code></b>"));
    click("fix");
    EXPECT_EQ(widget<QLabel>("qt_msgbox_label").textFormat(), Qt::PlainText);
    EXPECT_EQ(answerAlert(), "<i>No");
}

// The steps build on each other. With a and c selected, the drop below d turns abcd into bdac;
// Alt+Up moves both one place up, to bacd; removing them leaves bd and no selection, which
// disables the button.
TEST_F(KitTest, RowsMoveByMouseAndKeyboardAndKeepTheirSelection) {
    clickRow("words", 0);
    clickRow("words", 2, Qt::ControlModifier);
    ItemList &view = list->list();
    const auto rowRect = [&](int row) { return view.visualRect(view.model()->index(row, 0)); };
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, rowRect(0).center());
    // The lower edge of the last row means "after it"; a point in the upper half of the row could
    // mean the place before d.
    QTest::mouseMove(view.viewport(), rowRect(3).bottomLeft());
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, rowRect(3).bottomLeft());
    EXPECT_EQ(words().join(""), "bdac");

    pressKey(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(words().join(""), "bacd");
    click("words.remove");
    EXPECT_EQ(rowTexts("words").join(""), "bd");
    EXPECT_FALSE(widget("words.remove").isEnabled());

    doubleClickRow("words", 1);
    EXPECT_EQ(edited, "d");
    // The menu is opened on row 0, which is b, although the double click has just been on d. Only
    // b may go, so the menu has to act on the row it was opened for.
    openRowMenu("words", 0);
    chooseMenuItem({"Remove"});
    EXPECT_EQ(words().join(""), "d");
}

TEST_F(KitTest, ADragScrollsALongListPastItsEdgeAndEscapeCancelsIt) {
    QStringList many;
    // Numbers are padded to two digits, from w00 to w39, so the names have equal length.
    for (int number = 0; number < 40; ++number)
        many.append(QString("w%1").arg(number, 2, 10, QChar('0')));
    words = many;
    ItemList &view = list->list();
    const QScrollBar &bar = *view.verticalScrollBar();
    // The list must have something to scroll before the drag starts, and its range may be updated
    // only after the new rows are set. Without this the later comparison of value and maximum
    // could hold at once, with both at 0.
    ASSERT_TRUE(waitUntil([&] { return bar.maximum() > 0; }));
    const auto rowCenter = [&](int row) { return view.visualRect(view.model()->index(row, 0)).center(); };
    // Positions are relative to the viewport, so a y beyond its height lies outside the list, here
    // by 20 pixels. The pointer then rests there, and the list has to go on scrolling without
    // further mouse moves.
    const QPoint below(rowCenter(0).x(), view.viewport()->height() + 20);

    clickRow("words", 0);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, rowCenter(0));
    QTest::mouseMove(view.viewport(), rowCenter(1));
    QTest::mouseMove(view.viewport(), below);
    EXPECT_TRUE(waitUntil([&] { return bar.value() == bar.maximum(); }));
    // Escape comes while the button is still down, so the release that follows must not drop the
    // row. The order of the words is compared as a whole to show that nothing moved.
    pressKey(Qt::Key_Escape);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(words(), many);

    // Row 39 can be pressed because the first drag left the list at its end. This second drag goes
    // the other way and is completed, so w39 lands in front of w00.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, rowCenter(39));
    QTest::mouseMove(view.viewport(), rowCenter(38));
    QTest::mouseMove(view.viewport(), QPoint(below.x(), -20));
    EXPECT_TRUE(waitUntil([&] { return bar.value() == 0; }));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(below.x(), -20));
    EXPECT_EQ(words().first(), "w39");
}

TEST_F(KitTest, EscapeLeavesAPushedPageBeforeItCancelsTheSheet) {
    bool discarded = false;
    // The wanted height of 5000 is larger than the screen, which tests that the sheet limits
    // itself. QPointer turns null when the sheet is deleted, so the last check can wait for that
    // without touching a dead object.
    const QPointer sheet = new Sheet(&form, "sheet", "Edit", {500, 5000});
    sheet->form().section("Rule").navigation("push", "Edit script",
                                             [&] { sheet->push("Script", named(new QWidget, "page", "Page")); });
    sheet->addCancel([&] { discarded = true; });
    sheet->addConfirm("Save", [&] { sheet->accept(); });
    sheet->open();
    showWindow(*sheet);
    EXPECT_LT(sheet->height(), sheet->screen()->size().height());

    click("push");
    waitForWidget("page");
    pressKey(Qt::Key_Escape);
    // The first Escape must do one thing only: the page is gone, but the cancel handler has not
    // run. The second, with no page left, cancels the sheet.
    EXPECT_FALSE(findWidget("page") || discarded);
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(discarded);
    EXPECT_TRUE(waitUntil([&] { return !sheet; }));
}

// The properties are read from the X server, so they show what the window manager is told and not
// just what Qt has stored. Transient-for ties the sheet to the form's window, given in
// hexadecimal.
TEST_F(KitTest, ASheetIsPartOfItsWindow) {
    const QPointer sheet = new Sheet(&form, "sheet", "Edit", {300, 0});
    sheet->form().section("Rule").text("name", "Name", name);
    sheet->addCancel();
    sheet->open();
    showWindow(*sheet);
    const std::string properties = windowProperties(sheet->winId()).toStdString();
    EXPECT_THAT(properties, testing::HasSubstr("WM_TRANSIENT_FOR(WINDOW): window id # 0x" +
                                               QString::number(form.winId(), 16).toStdString()));
    EXPECT_THAT(properties, testing::HasSubstr("_NET_WM_STATE_MODAL"));
    EXPECT_THAT(properties, testing::HasSubstr("_NET_WM_STATE_SKIP_TASKBAR"));
    // No frame, so no buttons to minimise or maximise it apart from its window.
    EXPECT_THAT(properties, testing::HasSubstr("_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0"));
    EXPECT_EQ(sheet->geometry().top(), form.geometry().top());
    // Centres are whole pixels, so an even and an odd width can differ by one even when the sheet
    // is centred.
    EXPECT_NEAR(sheet->geometry().center().x(), form.geometry().center().x(), 1);

    form.move(form.pos() + QPoint(-40, 30));
    EXPECT_TRUE(waitUntil([&] { return sheet->geometry().top() == form.geometry().top(); }))
        << "it goes where its window goes";
    EXPECT_TRUE(sheet->geometry().width() < form.geometry().width() &&
                form.geometry().contains(sheet->geometry().center()));

    // Dragged until its lower part leaves the screen, the window keeps its title bar free of the sheet.
    const QRect room = form.screen()->availableGeometry();
    // The form is 680 pixels high, so with its top 120 pixels above the lower edge of the screen
    // most of it hangs below. The sheet must still start at the top of the window's content and
    // not be pushed up over the title bar.
    form.move(form.x(), room.bottom() - 120);
    // First wait until the window has really moved down. The sheet's position is compared after
    // that, since at the old place the two tops were already equal and the check would pass too
    // early.
    EXPECT_TRUE(waitUntil([&] { return form.geometry().top() > room.bottom() - 200; }));
    EXPECT_TRUE(waitUntil([&] { return sheet->geometry().top() == form.geometry().top(); }))
        << sheet->geometry().top() << " for a window at " << form.geometry().top();
}

TEST_F(KitTest, ASheetDimsAllOfItsWindowAndKeepsTheKeysWhenTheWindowIsClicked) {
    // Samples one pixel in the middle of the form, 4 pixels above its lower edge. The sheet ends
    // more than 20 pixels above that edge, as asserted below, so the sample shows the form and not
    // the sheet.
    const auto strip = [&] { return screenPixels(form).pixelColor(form.width() / 2, form.height() - 4).lightness(); };
    const int before = strip();
    bool discarded = false;
    const QPointer sheet = new Sheet(&form, "sheet", "Edit", {300, 0});
    sheet->form().section("Rule").text("name", "Name", name);
    sheet->addCancel([&] { discarded = true; });
    sheet->open();
    showWindow(*sheet);
    ASSERT_LT(sheet->geometry().bottom(), form.geometry().bottom() - 20) << "shorter than its window";
    EXPECT_TRUE(waitUntil([&] { return strip() < before - 10; })) << before << " stays " << strip();

    // Activating the form stands for a click on it. The sheet must become the active window again,
    // otherwise the Escape that follows would go to the form and the sheet would stay open.
    form.activateWindow();
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == sheet; }));
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(discarded);
    // Closing has to undo the dimming completely: the pixel returns to exactly its former
    // lightness, not merely to something brighter.
    EXPECT_TRUE(waitUntil([&] { return !sheet && strip() == before; }));
}

// Space, Return and the keypad's Enter are each tried on each kind of control. A control that
// ignored Return would let it through to the sheet's confirm button, hence the check for "confirm"
// after every key.
TEST_F(KitTest, ReturnActsOnTheFocusedControlAsSpaceDoesAndConfirmsOnlyFromAField) {
    QStringList done;
    State<bool> isOn;
    State<int> mode{0};
    const QPointer sheet = new Sheet(&form, "sheet", "Edit", {420, 0});
    Section &rows = sheet->form().section("Rule");
    rows.text("title", "Title", name);
    rows.toggle("switch", "Switch", isOn);
    rows.segments("mode", "Mode", Choices(mode, {{0, {"All"}}, {1, {"Selected"}}}));
    rows.navigation("row", "Edit script", [&] { done << "row"; });
    rows.button("push", "Push", [&] { done << "push"; });
    rows.row("Tool", symbolButton(
                         "tool", "Tool", [&] { done << "tool"; }, "plus"));
    rows.popUp("popUpInSheet", "Pop-up", Choices(mode, {{0, {"All"}}, {1, {"Selected"}}}));
    sheet->addCancel();
    sheet->addConfirm("Save", [&] { done << "confirm"; });
    sheet->open();
    showWindow(*sheet);

    const struct {
        const char *control;
        std::function<bool()> acted;
    } cases[] = {
        {"switch", [&] { return isOn(); }},
        {"mode.1", [&] { return mode() == 1; }},
        {"row", [&] { return done.contains("row"); }},
        {"push", [&] { return done.contains("push"); }},
        {"tool", [&] { return done.contains("tool"); }},
        {"popUpInSheet", [] { return QApplication::activePopupWidget() != nullptr; }},
    };
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        for (const auto &[control, acted] : cases) {
            SCOPED_TRACE(std::to_string(key) + control);
            // Each case starts from the same state. Otherwise an effect left by the key before,
            // such as mode being 1 already, would satisfy the check without the control having
            // acted.
            isOn = false, mode = 0, done.clear();
            widget(control, sheet).setFocus(Qt::TabFocusReason);
            pressKey(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_TRUE(waitUntil(acted));
            EXPECT_FALSE(done.contains("confirm"));
            // An open pop-up would receive the next key in place of the control under test.
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        }
    }
    done.clear();
    widget("title", sheet).setFocus(Qt::TabFocusReason);
    // A text field has no action of its own for Return, so here, and only here, the key confirms
    // the sheet, exactly once.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(done, QStringList{"confirm"});
    sheet->reject();
}

TEST_F(KitTest, FocusEntersAChoiceAtItsChosenMemberAndTheArrowsChooseWithin) {
    count = 2;
    widget("popUp").setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "segments.1");
    // Space on the member that is already chosen must not clear the choice: count stays 2.
    pressKey(Qt::Key_Space);
    EXPECT_EQ(count(), 2);
    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "segments.1") << "coming back too";
    pressKey(Qt::Key_Left);
    EXPECT_EQ(count(), 1);
    widget("popUp").setFocus(Qt::TabFocusReason);
    // The arrow has changed count to 1, so entering again must stop at segments.0. A group that
    // remembered its last entry point would give segments.1.
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "segments.0");
}

TEST_F(KitTest, AnApplicationIsPickedByTypingItsName) {
    const RecordingApp mail("mail", {.name = "Mail"}), web("web", {.name = "Web Browser"});
    const RecordingApp lower("lower", {.name = "chromium"}), accented("accented", {.name = "Éditeur"});
    QStringList picked;
    auto *picker = new ApplicationPicker(&form, [&](const QStringList &paths) { picked = paths; });
    picker->open();
    showWindow(*picker);
    inspect(*picker, "application-picker");
    QStringList ours = rowTexts("installedApplications");
    // The picker may list other applications of the machine too, so just the four made here are
    // kept, in the order in which they were shown.
    ours.removeIf([](const QString &name) {
        return !QStringList{"Mail", "Web Browser", "chromium", "Éditeur"}.contains(name);
    });
    // Sorting by character code would give Mail, Web Browser, chromium, Éditeur, since capitals
    // come before small letters and É after both.
    EXPECT_EQ(ours, QStringList({"chromium", "Éditeur", "Mail", "Web Browser"})) << "as people read, not by code";
    // The search text matches inside the name and regardless of case, and the newline at its end
    // picks the match.
    typeText("search", "brow\n");
    EXPECT_EQ(picked, QStringList{web.desktopFile()});
}

TEST_F(KitTest, ALongListIsWalkedPastItsHeadingsAndKeepsItsPlacesThroughAChange) {
    ItemList view;
    view.setObjectName("long");
    QList<ListItem> rows;
    // Every tenth row is a heading: 0, 10, 20 and so on up to 990. Each row's text is its original
    // number, which still identifies it after replaceItems() has shifted the positions.
    for (int row = 0; row < 1000; ++row)
        rows.append({.title = QString::number(row), .isHeader = row % 10 == 0});
    view.setItems(rows);
    view.resize(300, 200);
    showWindow(view);
    view.setFocus();
    const QScrollBar &bar = *view.verticalScrollBar();
    const auto current = [&] { return view.currentIndex().data().toString(); };
    // Where a row is drawn follows only from its height, which the list's font decides.
    const int height = view.sizeHintForRow(0);
    const auto rowAt = [&](int y) {
        const QPoint point(20, y);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
        return view.selectedRows();
    };

    // Headings cannot become current. Home therefore goes to row 1, Up from there stays, and the
    // view still has to scroll far enough to show the heading at row 0.
    const std::pair<Qt::Key, QString> walk[] = {{Qt::Key_Home, "1"}, {Qt::Key_Up, "1"},  {Qt::Key_Down, "2"},
                                                {Qt::Key_Down, "3"}, {Qt::Key_Up, "2"},  {Qt::Key_End, "999"},
                                                {Qt::Key_Up, "998"}, {Qt::Key_Home, "1"}};
    for (const auto &[key, expected] : walk) {
        pressKey(key);
        EXPECT_EQ(current(), expected) << QKeySequence(key).toString().toStdString();
    }
    EXPECT_EQ(bar.value(), 0) << "the heading above the first row shows";
    // Eight steps lead from row 1 to row 9. The next one has to jump over the heading at 10 to 11,
    // and Up has to jump back.
    for (int row = 1; row < 9; ++row)
        pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(current(), "11");
    pressKey(Qt::Key_Up);
    EXPECT_EQ(current(), "9");
    // A page down goes past the heading between.
    pressKey(Qt::Key_PageDown);
    EXPECT_EQ(current(), QString::number(9 + view.viewport()->height() / height - 1));
    pressKey(Qt::Key_End);
    // Headings and ordinary rows have the same height, so the whole content is 1000 times that
    // height and the range is what does not fit in the viewport.
    EXPECT_EQ(bar.maximum(), 1000 * height - view.viewport()->height());
    EXPECT_EQ(bar.value(), bar.maximum());
    // Clicks go to the middle of the last and the last but one row, which checks that rows are hit
    // where they are drawn at the far end of the list.
    EXPECT_THAT(rowAt(view.viewport()->height() - height / 2), ElementsAre(999));
    EXPECT_THAT(rowAt(view.viewport()->height() - height - height / 2), ElementsAre(998));

    view.replaceItems(500, 1, {{.title = "new"}, {.title = "newer"}});
    view.replaceItems(0, 3, {{.title = "top", .isHeader = true}});
    ASSERT_EQ(view.model()->rowCount(), 999);
    // Two rows for one make 1001, and one for three makes 999. Row 499 thus moves up by two to
    // 497, followed by the two new rows and 501.
    EXPECT_EQ(rowTexts("long").mid(497, 4), (QStringList{"499", "new", "newer", "501"}));
    EXPECT_EQ(rowTexts("long").mid(0, 2), (QStringList{"top", "3"}));
    EXPECT_TRUE(waitUntil([&] { return bar.maximum() == 999 * height - view.viewport()->height(); }));
    view.scrollToBottom();
    EXPECT_THAT(rowAt(view.viewport()->height() - height / 2), ElementsAre(998));
    EXPECT_EQ(current(), "999");
    view.scrollToTop();
    EXPECT_THAT(rowAt(height / 2), testing::Not(testing::Contains(0))) << "a heading";
    EXPECT_THAT(rowAt(height + height / 2), ElementsAre(1));
}

TEST_F(KitTest, AScrolledListShowsWhatAFreshListAtTheSamePlaceShows) {
    QList<ListItem> rows;
    for (int row = 0; row < 300; ++row)
        rows.append({.title = "row " + QString::number(row),
                     .trailingMarks = {{QString::number(row * 7 % 100)}},
                     .isHeader = row % 25 == 0});
    ItemList scrolled;
    scrolled.setObjectName("scrolled");
    scrolled.setItems(rows);
    scrolled.resize(320, 260);
    showWindow(scrolled);
    // Applies the same change to the expected rows and to the list, so that a fresh list can be
    // filled from rows later. Both sides must be changed together.
    const auto replace = [&](int first, int count, const QList<ListItem> &items) {
        rows.remove(first, count);
        for (qsizetype index = 0; index < items.size(); ++index)
            rows.insert(first + index, items[index]);
        scrolled.replaceItems(first, count, items);
    };
    const auto firstInView = [&] { return scrolled.indexAt({10, 1}).row(); };
    QList<Scroll> ways = usualScrolls();
    ways += {
        {"resize",
         [&](QAbstractItemView &) {
             scrolled.resize(320, 330);
             // Until the X server has drawn the window at its new size.
             ASSERT_TRUE(waitUntil([&] {
                 return xdotool({"getwindowgeometry", QString::number(scrolled.winId())}).contains("Geometry: 320x330");
             }));
         }},
        {"insert-above",
         [&](QAbstractItemView &) {
             replace(0, 0, {{.title = "new"}, {.title = "newer"}});
         }},
        {"removal-above", [&](QAbstractItemView &) { replace(1, 3, {}); }},
        {"insert-in-view", [&](QAbstractItemView &) { replace(firstInView() + 2, 0, {{.title = "among"}}); }},
        {"removal-in-view", [&](QAbstractItemView &) { replace(firstInView() + 1, 2, {}); }},
        {"end-again", usualScrolls().first().second},
    };
    // The ways run one after another on the same list, so each starts from the position and the
    // rows that the ones before have left. The last repeats the first scroll after all the
    // changes.
    for (const auto &[way, scroll] : ways) {
        scroll(scrolled);
        ASSERT_TRUE(waitUntil([&] { return scrolled.height() == scrolled.window()->height(); }));
        // Taken before the fresh list appears, as its window could cover this one on the screen.
        const QImage shown = screenPixels(*scrolled.viewport());

        ItemList fresh;
        fresh.setObjectName("fresh");
        fresh.setItems(rows);
        fresh.resize(scrolled.size());
        showWindow(fresh);
        fresh.setFocus();
        fresh.selectRows(scrolled.selectedRows());
        // NoUpdate moves the current row without touching the selection set just before. The
        // scroll position comes last, because making a row current may scroll the list.
        fresh.selectionModel()->setCurrentIndex(fresh.model()->index(scrolled.currentIndex().row(), 0),
                                                QItemSelectionModel::NoUpdate);
        fresh.verticalScrollBar()->setValue(scrolled.verticalScrollBar()->value());
        fresh.viewport()->repaint();
        EXPECT_TRUE(screenPixels(*fresh.viewport()) == shown) << qPrintable(way);
        showWindow(scrolled);
    }
}
