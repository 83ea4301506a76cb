/*
 * Places the chooser beside the pointer and shows it. show() takes the window from
 * windowForShowing() and hands over the requests first, because the panel's size depends on them;
 * then it measures the panel, picks a corner and presents it. The window is kept between showings:
 * when its model asks to close, it is hidden and not destroyed.
 */
#include "app/chooser/AppSelectorPresenter.h"

#include "app/chooser/AppSelectorWindow.h"
#include "platform/log/Logger.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr Logger logger{"AppSelectorPresenter"};

/// Of the screen under the point, without the desktop's panels; invalid when there is no screen.
QRect visibleFrameAt(const QPoint &point) {
    const QScreen *screen = QGuiApplication::screenAt(point);
    // A point that lies on no screen falls back to the primary one.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        logger.error("no screen available for positioning the app selector window");
        return {};
    }
    const QRectF frame = screen->availableGeometry();
    logger.info("screen (%f, %f, %f, %f)", frame.left(), frame.top(), frame.right(), frame.bottom());
    return frame.toRect();
}

} // namespace

AppSelectorPresenter::AppSelectorPresenter(PersistentContainer &container, const ConfigurationManager &settings)
    : m_container(container), m_settings(settings) {}

AppSelectorPresenter::~AppSelectorPresenter() = default;

AppSelectorWindow &AppSelectorPresenter::windowForShowing() {
    if (!m_window) {
        m_window = std::make_unique<AppSelectorWindow>(m_container, m_settings);
        // The window owns the model that holds this callback, so the bare pointer cannot outlive
        // the window.
        m_window->viewModel().onRequestClose = [window = m_window.get()] { window->hide(); };
    }
    return *m_window;
}

void AppSelectorPresenter::show(const QList<OpenContextPtr> &contexts, std::optional<QPoint> mouseLocation) {
    AppSelectorWindow &window = windowForShowing();
    window.addContexts(contexts);
    // The model drops a request that has no visible application left, so there may be nothing to
    // choose from.
    if (window.viewModel().selections().isEmpty())
        return;

    const QPoint pointer = mouseLocation ? *mouseLocation : QCursor::pos();
    logger.info("mouse location (%f, %f)", pointer.x(), pointer.y());
    const QRect visibleFrame = visibleFrameAt(pointer);
    const QSize size = window.fittingSize(visibleFrame);
    logger.info("content view %f, %f", size.width(), size.height());
    const QPoint topLeft = topLeftPoint(pointer, size, visibleFrame);
    logger.info("AppSelectorWindow setFrameTopLeftPoint=(%f, %f)", topLeft.x(), topLeft.y());

    window.present(topLeft, visibleFrame);
    logger.info("AppSelectorWindow isVisible=%{bool}d, isKeyWindow=%{bool}d", window.isVisible(),
                window.isActiveWindow());
}

QPoint AppSelectorPresenter::topLeftPoint(QPoint mouseLocation, QSize size, const QRect &visibleFrame) {
    QRect panel(mouseLocation, size);
    if (!visibleFrame.isValid())
        return mouseLocation;
    // With a right edge of 1919, a pointer at x 1800 and a width of 300, the panel would end at
    // 2099, so it moves to 1500.
    if (panel.right() > visibleFrame.right())
        panel.translate(-size.width(), 0);
    if (panel.bottom() > visibleFrame.bottom()) {
        panel.translate(0, -size.height());
        // No room above either, so the panel rests on the lower edge and covers the pointer's
        // height. In a frame from 0 to 1079, a pointer at y 500 and a height of 600 give a top of
        // -100, which becomes 480.
        if (panel.top() < visibleFrame.top())
            panel.moveBottom(visibleFrame.bottom());
    }
    return panel.topLeft();
}
