/*
 * Waits for one letter, writes it to the entry as its key and closes after a short delay. A typed
 * letter and the clear button both end in finishAssignment(), which is handed an empty string for
 * clearing.
 */
#include "app/applications/HandlerApplicationAssignKeyView.h"

#include "app/applications/KeyCap.h"
#include "platform/text/Localized.h"

#include <QKeyEvent>
#include <QTimer>

using namespace std::chrono_literals;

HandlerApplicationAssignKeyView::HandlerApplicationAssignKeyView(QWidget *parent, NadrixHandlerApp *app)
    : Sheet(parent, "assignKeySheet", localized("Assigned Key"), {240, 270}),
      m_app(app),
      m_keyCap(named(new KeyCap(app->customKey, 60), "keyCap", localized("Press a key to assign"))) {
    QWidget *clearKey = plainButton(
        "clearKey", localized("Clear key"), [this] { finishAssignment({}, 100ms); }, "xmark.circle");
    QWidget *hint = (new Label(localized("Press a key to assign"), TextStyle::callout, Tone::secondary))->centered();
    setContent(
        vstack({flexibleSpace, centered(m_keyCap), flexibleSpace, centered(clearKey), hint}, 10, {12, 20, 12, 14}));
    addCancel();
    m_keyCap->setFocusPolicy(Qt::StrongFocus);
    m_keyCap->setFocus();
}

void HandlerApplicationAssignKeyView::keyPressEvent(QKeyEvent *event) {
    // Read as UTF-32, so a letter outside the 16-bit range is not split in two. A press without
    // text, such as Shift, gives 0, which is no letter and so goes to the base class, as digits
    // do.
    const char32_t character = event->text().toUcs4().value(0);
    if (!QChar::isLetter(character) && !QChar::isMark(character))
        return Sheet::keyPressEvent(event);
    m_keyCap->press();
    finishAssignment(QString::fromUcs4(&character, 1), 250ms);
}

void HandlerApplicationAssignKeyView::finishAssignment(const QString &key, std::chrono::milliseconds delay) {
    if (m_app)
        m_app->customKey = key;
    // Long enough to see what was taken.
    QTimer::singleShot(delay, this, &QDialog::accept);
}
