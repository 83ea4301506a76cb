/*
 * Measures how long an editor takes to handle and paint a key, with much content against little.
 * Each side opens a window of its own while it is prepared, and pressing turns a control in it
 * into a measurement that sends a key and then the one that undoes it. Each run thus leaves the
 * content as it found it.
 */
#include "app/rules/HandlerRulesListView.h"
#include "app/rules/conditions/HandlerRuleDomainItemEdit.h"
#include "app/scripts/SyntaxHighlightEditor.h"
#include "bench/harness/Timing.h"
#include "core/model/PersistentContainer.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Widgets.h"
#include "ui/list/ItemList.h"

#include <QTest>

namespace {

/// Two keys that undo each other, each until it is painted.
Measurement pressing(QWidget *control, Qt::Key there, Qt::Key back, Qt::KeyboardModifiers modifiers = {}) {
    // Copies only the bare pointer, so the control must live as long as the measurement. This is
    // why the callers create their widgets with new.
    return [=] {
        showWindow(*control->window());
        QTest::qWait(20); // Coming to the front repaints the window, which is not what is measured.
        return timeOf([=] {
            for (const Qt::Key key : {there, back}) {
                QTest::keyClick(control, key, modifiers);
                // Paints after each key; otherwise the repaints of both keys could merge into one.
                processEvents();
            }
        });
    };
}

Measurement typingIn(QWidget *control) {
    return pressing(control, Qt::Key_A, Qt::Key_Backspace);
}

NadrixHandler *newHandler() {
    // release keeps the container alive after the return; otherwise the handler would point into a
    // destroyed one.
    return addSchemeHandler(PersistentContainer::inMemory().release()->viewContext());
}

Measurement typingInScript(int lines) {
    auto *script = new State(QString("if (url.hostname == 'a.test') console.log(\"found\");\n").repeated(lines));
    auto *editor = new SyntaxHighlightEditor("script", "Script", *script, JavaScriptHighlighter());
    editor->resize(600, 300);
    showWindow(*editor);
    return typingIn(editor);
}

Measurement typingInPattern(const QString &pattern) {
    auto *sheet = new HandlerRuleDomainItemEdit(nullptr, *addRule(newHandler()), pattern);
    showWindow(*sheet);
    // Searched within this sheet, since the other side's sheet has a pattern field too.
    return typingIn(&widget("pattern", sheet));
}

Measurement movingAmong(int rules) {
    NadrixHandler *handler = newHandler();
    for (int index = 0; index < rules; ++index)
        addRule(handler, {QString("site%1.test").arg(index)});
    auto *view = new HandlerRulesListView(handler);
    showWindow(*view);
    auto &list = widget<ItemList>("rules", view);
    // The keys act on the selected rule: Alt+Down takes it from row 0 to row 1, Alt+Up back to row
    // 0.
    list.selectRows({0});
    return pressing(&list, Qt::Key_Down, Qt::Key_Up, Qt::AltModifier);
}

const Registration script({.name = "editor-script-typing", .limit = 4, .prepare = [] {
                               return Sides{typingInScript(2000), typingInScript(20)};
                           }});
const Registration pattern({.name = "editor-pattern-typing", .limit = 4, .prepare = [] {
                                return Sides{typingInPattern("*.example.com/a/**/b?q=x"), typingInPattern(".invalid")};
                            }});
const Registration rules({.name = "editor-rule-moving", .limit = 4, .prepare = [] {
                              return Sides{movingAmong(1000), movingAmong(12)};
                          }});

} // namespace
