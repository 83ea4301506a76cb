#include "app/chooser/AppSelectorWindow.h"

#include "platform/display/DisplayServer.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>
#include <QWindow>

AppSelectorWindow::AppSelectorWindow(PersistentContainer &container, const ConfigurationManager &settings)
    : PanelWindow(Qt::Tool | Qt::WindowStaysOnTopHint),
      m_viewModel(container),
      m_view(new AppSelectionView(m_viewModel, settings, this)) {
    setObjectName("chooser");
    setWindowTitle("Nadrix");
    connect(m_view, &AppSelectionView::reloaded, this, [this] {
        if (isVisible())
            place(panelGeometry().topLeft());
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, &AppSelectorWindow::dismiss);
}

AppSelectorWindow::~AppSelectorWindow() {
    // The views go before the model that they show.
    delete m_view;
}

void AppSelectorWindow::addContexts(const QList<OpenContextPtr> &contexts) {
    for (const OpenContextPtr &context : contexts)
        m_viewModel.addSelections(context);
    m_view->reloadIfNeeded();
}

QSize AppSelectorWindow::fittingSize(const QRect &visibleFrame) const {
    QSize size = m_view->sizeHint();
    if (!visibleFrame.isValid())
        return size;
    if (size.height() > visibleFrame.height())
        size.setWidth(
            std::min(size.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent), ChooserMetrics::widest));
    return size.boundedTo(visibleFrame.size());
}

void AppSelectorWindow::present(const QPoint &topLeft, const QRect &visibleFrame) {
    m_visibleFrame = visibleFrame;
    // The click that sent this link may just have taken the keyboard away, which must not dismiss the link itself.
    if (isVisible() && m_hasAppeared && !DisplayServer::hasKeyboard(*windowHandle()))
        hide();
    m_hasAppeared = m_hasAppeared && isVisible();
    place(topLeft);
    show();
    windowHandle()->installEventFilter(this);
    DisplayServer::activateIgnoringOtherApps(*windowHandle());
}

void AppSelectorWindow::place(const QPoint &topLeft) {
    setContent(m_view, m_view->metrics().panelRadius());
    placePanel({topLeft, fittingSize(m_visibleFrame)}, m_visibleFrame);
}

void AppSelectorWindow::dismiss() {
    m_viewModel.finishSelection(AppSelectionsViewModel::Delayed::drop);
}

bool AppSelectorWindow::event(QEvent *event) {
    if (event->type() == QEvent::WindowDeactivate && m_hasAppeared && isVisible())
        handleLossOfKeyboard();
    return QWidget::event(event);
}

void AppSelectorWindow::handleLossOfKeyboard() {
    // An alert about another link comes up unasked, and must not cost the user this one.
    const auto *alert = qobject_cast<QMessageBox *>(QApplication::activeWindow());
    if (alert && !alert->isModal())
        DisplayServer::activateIgnoringOtherApps(*windowHandle());
    else
        dismiss();
}

bool AppSelectorWindow::eventFilter(QObject *, QEvent *event) {
    if (event->type() == QEvent::Expose && windowHandle()->isExposed())
        m_hasAppeared = true;
    return false;
}

void AppSelectorWindow::mousePressEvent(QMouseEvent *event) {
    // To the user, the shadow is outside. The pointer itself starts on a corner of the panel.
    if (!m_view->geometry().adjusted(-1, -1, 1, 1).contains(event->position().toPoint()))
        dismiss();
}

void AppSelectorWindow::closeEvent(QCloseEvent *) {
    dismiss();
}
