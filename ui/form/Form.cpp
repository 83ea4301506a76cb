#include "ui/form/Form.h"

#include <QApplication>
#include <QScrollArea>
#include <QSplitter>

namespace {

void collectInLayoutOrder(QWidget *widget, QList<QWidget *> &controls);

void collectInLayoutOrder(const QLayout *layout, QList<QWidget *> &widgets) {
    for (int index = 0; layout && index < layout->count(); ++index) {
        if (QWidget *widget = layout->itemAt(index)->widget())
            widgets.append(widget);
        else
            collectInLayoutOrder(layout->itemAt(index)->layout(), widgets);
    }
}

void collectInLayoutOrder(QWidget *widget, QList<QWidget *> &controls) {
    if (widget->focusPolicy() & Qt::TabFocus) {
        controls.append(widget);
        if (const auto *list = qobject_cast<QAbstractScrollArea *>(widget))
            controls += list->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        return;
    }
    QList<QWidget *> children;
    collectInLayoutOrder(widget->layout(), children);
    // A splitter has no layout, and keeps its children in an order of its own.
    if (const auto *splitter = qobject_cast<const QSplitter *>(widget)) {
        for (int index = 0; index < splitter->count(); ++index)
            children.append(splitter->widget(index));
    }
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !children.contains(child))
            children.append(child);
    }
    for (QWidget *child : children)
        collectInLayoutOrder(child, controls);
}

} // namespace

void orderTabsByLayout(QWidget *window) {
    QList<QWidget *> controls;
    collectInLayoutOrder(window, controls);
    for (qsizetype index = 1; index < controls.size(); ++index)
        QWidget::setTabOrder(controls[index - 1], controls[index]);
}

Form::Form() : m_column(layOut(new QWidget, Qt::Vertical, {}, 20, {20, 18, 20, 20})) {
    m_column->addStretch();
    QWidget *content = m_column->parentWidget();
    auto *area = static_cast<QScrollArea *>(scrolling(content));
    layOut(this, Qt::Vertical, {area});
    // Sections and rows come and go while the form is shown.
    onEvent(content, QEvent::LayoutRequest, content, [content] { orderTabsByLayout(content->window()); });
    // The area itself follows the focus only while it moves within the area.
    connect(qApp, &QApplication::focusChanged, area, [area, content](QWidget *, QWidget *focused) {
        if (focused && content->isAncestorOf(focused) && QApplication::mouseButtons() == Qt::NoButton)
            area->ensureWidgetVisible(focused, 0, 24);
    });
}

Section &Form::section(const QString &title, const QString &subtitle) {
    return add(new Section(title, subtitle));
}

int Form::contentHeight(int width) const {
    // While the form is hidden, a row that is added does not tell the layouts further out.
    for (QWidget *child : findChildren<QWidget *>())
        child->updateGeometry();
    return m_column->hasHeightForWidth() ? m_column->totalHeightForWidth(width) : m_column->totalSizeHint().height();
}

void Form::showEvent(QShowEvent *) {
    orderTabsByLayout(window());
}

void Form::append(QWidget *widget, int stretch) {
    m_column->insertWidget(m_column->count() - 1, widget, stretch * 1000);
    // Without a stretch of its own, the closing space would share the spare height with the sections.
    m_column->setStretch(m_column->count() - 1, 1);
}
