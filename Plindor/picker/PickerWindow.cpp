#include "Plindor/picker/PickerWindow.h"

#include "Plindor/picker/ContentView.h"
#include "core/model/PersistentServiceReadOnly.h"
#include "platform/display/DisplayServer.h"
#include "platform/text/Localized.h"
#include "platform/timeline/WidgetCenter.h"
#include "ui/controls/Modifiers.h"

#include <QApplication>
#include <QShortcut>

namespace Plindor {

PickerWindow::PickerWindow() : PanelWindow(Qt::Window) {
    setObjectName("plindor");
    setWindowTitle(localized("Plindor"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Without a tray there is no other way to end the program.
    connect(new QShortcut(Qt::CTRL | Qt::Key_Q, this), &QShortcut::activated, [] { QCoreApplication::exit(); });
    WidgetCenter::onReload(WidgetCenter::browserWidget, this, [this] { reload(); });

    // Not before the window has been active: the news may be about the one before it. An alert of ours does not count.
    onEvent(this, QEvent::WindowActivate, this, [this] {
        connect(qApp, &QGuiApplication::applicationStateChanged, this, &PickerWindow::closeIfInactive,
                Qt::UniqueConnection);
    });
}

void PickerWindow::closeIfInactive(Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive)
        close();
}

void PickerWindow::present() {
    reload();
    show();
    DisplayServer::activateIgnoringOtherApps(*windowHandle());
}

void PickerWindow::reload() {
    const QRect visibleFrame = visibleFrameAt(isVisible() ? panelGeometry().center() : QCursor::pos());
    const QPoint center = isVisible() ? panelGeometry().center() : visibleFrame.center();
    const auto container = PersistentServiceReadOnly::instance().container();
    delete std::exchange(m_view, new ContentView(container->viewContext(), visibleFrame.width(), this));
    setContent(m_view, 12);
    QRect panel({}, m_view->sizeHint());
    panel.moveCenter(center);
    placePanel(panel, visibleFrame);
    m_view->show();
}

} // namespace Plindor
