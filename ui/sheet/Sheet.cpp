#include "ui/sheet/Sheet.h"

#include "platform/display/DisplayServer.h"
#include "platform/text/Localized.h"
#include "ui/theme/Theme.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

namespace {

void focusFirstControl(QWidget *page) {
    orderTabsByLayout(page->window());
    const QWidget *start = page->window();
    for (QWidget *control = start->nextInFocusChain(); control != start; control = control->nextInFocusChain()) {
        // A field rather than whatever comes first: that is where typing should go.
        if (page->isAncestorOf(control) && control->isVisibleTo(page) && control->isEnabled() &&
            control->testAttribute(Qt::WA_InputMethodEnabled))
            return control->setFocus();
    }
}

/// Dims the whole of the window under a sheet, the part that the sheet leaves uncovered too, as a sign that the window
/// waits for it.
class Veil : public QWidget {
public:
    explicit Veil(QWidget *window) : QWidget(window) {
        setObjectName("sheetVeil");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, Theme::isDark(palette()) ? 90 : 40));
    }
};

} // namespace

QSize fittedToScreen(const QWidget &window, const QSize &size) {
    constexpr QSize frameAndTitleBar(8, 48);
    return size.boundedTo(window.screen()->availableSize() - frameAndTitleBar);
}

Sheet::Sheet(QWidget *parent, const QString &name, const QString &title, const QSize &size)
    : QDialog(parent ? parent->window() : nullptr),
      m_size(size),
      m_title(new Label(title, TextStyle::headline)),
      m_back(symbolButton(
          "back", localized("Back"), [this] { pop(); }, "chevron.left")),
      m_pages(new QStackedWidget),
      m_leadingBar(layOut(new QWidget, Qt::Horizontal, {})),
      m_buttons(new QDialogButtonBox),
      m_titles{title} {
    setObjectName(name);
    setWindowTitle(title);
    // Part of its window rather than one of its own, so it has no frame for a window manager to add buttons to: it
    // names itself, and goes where its window goes.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    m_navigation = vstack({hstack({m_back, expanding(m_title->eliding())}, 6, {16, 10, 20, 10}), divider()}, 0);
    layOut(this, Qt::Vertical,
           {m_navigation, expanding(m_pages), divider(),
            hstack({m_leadingBar->parentWidget(), expanding(m_buttons)}, 16, {20, 12, 20, 12})},
           1);
    m_back->hide();
    connect(m_pages, &QStackedWidget::currentChanged, m_back, [this](int index) { m_back->setVisible(index > 0); });
    if (parent) {
        connect(parent, &QObject::destroyed, this, &QObject::deleteLater);
        parentWidget()->installEventFilter(this);
    }
}

Sheet::~Sheet() {
    delete m_veil;
}

Form &Sheet::form() {
    if (!m_form)
        setContent(m_form = new Form);
    return *m_form;
}

void Sheet::setContent(QWidget *content) {
    m_pages->addWidget(content);
}

void Sheet::push(const QString &title, QWidget *page) {
    m_titles.append(title);
    m_pages->addWidget(page);
    showPage();
}

void Sheet::pop() {
    if (m_pages->count() < 2)
        return;
    QWidget *page = m_pages->currentWidget();
    m_pages->removeWidget(page);
    page->deleteLater();
    m_titles.removeLast();
    showPage();
}

void Sheet::showPage() {
    m_title->setText(m_titles.last());
    m_pages->setCurrentIndex(m_pages->count() - 1);
    if (m_pages->count() > 1)
        focusFirstControl(m_pages->currentWidget());
}

QPushButton *Sheet::addConfirm(const QString &title, const Action &action) {
    QPushButton *confirm = button("confirm", title, action);
    m_buttons->addButton(confirm, QDialogButtonBox::AcceptRole);
    confirm->setDefault(true);
    return confirm;
}

QPushButton *Sheet::addCancel(const Action &discard, const QString &title) {
    m_discard = discard;
    QPushButton *cancel = button("cancel", title.isEmpty() ? localized("Cancel") : title, [this] { reject(); });
    m_buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    return cancel;
}

void Sheet::addToBar(QWidget *control) {
    m_leadingBar->addWidget(control);
}

void Sheet::reject() {
    if (m_discard)
        m_discard();
    QDialog::reject();
}

void Sheet::setVisible(bool visible) {
    if (visible && !isVisible()) {
        const int bar = m_navigation->sizeHint().height() + m_buttons->parentWidget()->sizeHint().height() + 4;
        const int height = m_size.height() ? m_size.height() : form().contentHeight(m_size.width()) + bar;
        setFixedSize(fittedToScreen(*this, {m_size.width(), height}));
        // Placed before its window exists, which then starts where it is shown: moved after, the window can keep its
        // first place as its own, and menus and lists would open off by that much.
        placeOverParent();
        if (!testAttribute(Qt::WA_WState_Created)) {
            winId();
            DisplayServer::keepOutOfTaskbar(*windowHandle());
        }
        if (!focusWidget() && m_pages->currentWidget())
            focusFirstControl(m_pages->currentWidget());
        if (parentWidget() && !m_veil)
            m_veil = new Veil(parentWidget());
    } else if (!visible && m_veil) {
        delete m_veil;
    }
    QDialog::setVisible(visible);
}

void Sheet::placeOverParent() {
    const QWidget *over = parentWidget();
    if (!over)
        return;
    // Hanging from the top of its window, and within the screen's width. Never above that top, even when the window's
    // lower part is off the screen: it would hide the title bar by which the window is moved back.
    const QRect window = over->geometry();
    const QRect room = over->screen()->availableGeometry();
    QRect placed({window.center().x() - width() / 2, window.top()}, size());
    placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - width() + 1)));
    placed.moveTop(std::max(window.top(), room.top()));
    move(placed.topLeft());
}

bool Sheet::eventFilter(QObject *watched, QEvent *event) {
    if (watched != parentWidget() || !isVisible())
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        placeOverParent();
        if (m_veil)
            m_veil->setGeometry(parentWidget()->rect());
    }
    // A click on the window makes it the active one, where the keys meant for the sheet would be lost.
    if (event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && parentWidget()->isActiveWindow()) {
                raise();
                activateWindow();
            }
        });
    return QDialog::eventFilter(watched, event);
}

void Sheet::paintEvent(QPaintEvent *event) {
    QDialog::paintEvent(event);
    // Without a frame, an outline keeps it apart from a window of the same colour behind it.
    QPainter painter(this);
    painter.setPen(Theme::shade(palette(), 0.25));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Sheet::keyPressEvent(QKeyEvent *event) {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget *focused = focusWidget();
    // Return acts on the focused control as Space does; the default button takes it only from a field, where it ends
    // the typing, and from a list whose rows do not open, where Space would only select.
    if (isReturn && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && focused && focused != this &&
        !focused->testAttribute(Qt::WA_InputMethodEnabled) && !qobject_cast<QAbstractItemView *>(focused)) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, " ");
            QCoreApplication::sendEvent(focused, &space);
        }
        return;
    }
    // On a pushed page, neither Escape nor Return may end the whole edit.
    if (m_pages->count() < 2)
        QDialog::keyPressEvent(event);
    else if (event->matches(QKeySequence::Cancel))
        pop();
}

bool Sheet::focusNextPrevChild(bool next) {
    QWidget *from = focusWidget();
    if (!from)
        return QDialog::focusNextPrevChild(next);
    // Rows come and go with every choice, and not every change tells the form: the chain is made anew for each step.
    orderTabsByLayout(this);
    const auto step = [next](QWidget *widget) {
        return next ? widget->nextInFocusChain() : widget->previousInFocusChain();
    };
    for (QWidget *candidate = step(from); candidate != from; candidate = step(candidate)) {
        if ((candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !candidate->focusProxy() &&
            isAncestorOf(candidate) && candidate->isVisibleTo(this) && candidate->isEnabled()) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}
