#include "app/chooser/AppSelectorWindow.h"

#include "platform/display/DisplayServer.h"
#include "ui/theme/Shadow.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QBitmap>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

#include <QStyle>
#include <QWindow>

namespace {

constexpr int shadowBlur = 8;

QRegion roundedRegion(const QSize &size, double radius) {
    QImage shape(size, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    Theme::drawPanel(painter, shape.rect(), radius, Qt::black);
    painter.end();
    return QBitmap::fromImage(shape.createAlphaMask());
}

QRect keptWithin(QRect rect, const QRect &bounds) {
    if (!bounds.isValid())
        return rect;
    rect.moveTo(std::clamp(rect.x(), bounds.left(), bounds.right() + 1 - rect.width()),
                std::clamp(rect.y(), bounds.top(), bounds.bottom() + 1 - rect.height()));
    return rect;
}

} // namespace

AppSelectorWindow::AppSelectorWindow(PersistentContainer &container, const ConfigurationManager &settings)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_viewModel(container),
      m_view(new AppSelectionView(m_viewModel, settings, this)) {
    setObjectName("chooser");
    setWindowTitle("Nadrix");
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_view, &AppSelectionView::reloaded, this, [this] {
        if (isVisible())
            placePanel(panelGeometry().topLeft());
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
    m_isComposited = DisplayServer::hasCompositor();
    // The click that sent this link may just have taken the keyboard away, which must not dismiss the link itself.
    if (isVisible() && m_hasAppeared && !DisplayServer::hasKeyboard(*windowHandle()))
        hide();
    m_hasAppeared = m_hasAppeared && isVisible();
    placePanel(topLeft);
    show();
    windowHandle()->installEventFilter(this);
    DisplayServer::activateIgnoringOtherApps(*windowHandle());
}

void AppSelectorWindow::placePanel(const QPoint &topLeft) {
    const QRect panel = keptWithin({topLeft, fittingSize(m_visibleFrame)}, m_visibleFrame);
    QRect frame = panel + (QMargins() + (m_isComposited ? 2 * shadowBlur : 0));
    // A window manager would push the whole window back, so the shadow gives way at the edges.
    if (m_visibleFrame.isValid())
        frame &= m_visibleFrame;
    setFixedSize(frame.size());
    setGeometry(frame);
    m_view->setGeometry(panel.translated(-frame.topLeft()));
    setMask(m_isComposited ? QRegion() : roundedRegion(panel.size(), m_view->metrics().panelRadius()));
    update();
}

void AppSelectorWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const double radius = m_view->metrics().panelRadius();
    const QRect panel = m_view->geometry();
    if (m_isComposited)
        drawShadow(painter, panel.adjusted(0, shadowBlur / 2, 0, 0), radius, shadowBlur, 0.4);
    else
        painter.fillRect(rect(), palette().window());
    Theme::drawPanel(painter, panel, radius, palette().window().color());
    Theme::drawPanel(painter, panel, radius, Qt::transparent, Theme::shade(palette(), m_isComposited ? 0.16 : 0.28));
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
