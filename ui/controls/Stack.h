#pragma once

#include <QBoxLayout>
#include <QWidget>

/// A widget of a stack with its share of the spare room, or flexible space. A null widget is left out.
struct StackItem {
    StackItem(QWidget *widget, int stretch = 0, Qt::Alignment alignment = {})
        : widget(widget), stretch(stretch), alignment(alignment) {}

    QWidget *widget;
    int stretch;
    Qt::Alignment alignment;
};

inline const StackItem flexibleSpace{nullptr, 1};

inline StackItem expanding(QWidget *widget) {
    return {widget, 1};
}

inline StackItem centered(QWidget *widget) {
    return {widget, 0, Qt::AlignCenter};
}

/// Lays the items out in an existing widget, without margins unless they are given.
QBoxLayout *layOut(QWidget *host, Qt::Orientation orientation, const QList<StackItem> &items, int spacing = 8,
                   const QMargins &margins = {});

QWidget *hstack(const QList<StackItem> &items, int spacing = 8, const QMargins &margins = {});
QWidget *vstack(const QList<StackItem> &items, int spacing = 8, const QMargins &margins = {});

/// A hairline.
QWidget *divider(Qt::Orientation orientation = Qt::Horizontal);
/// The content on a rounded, outlined ground.
QWidget *card(QWidget *content, const QMargins &margins = {12, 12, 12, 12});
/// Scrolls vertically where the content is higher than the room for it.
QWidget *scrolling(QWidget *content);
/// What stands in the middle of a view that has nothing to show.
QWidget *placeholder(const QString &symbolName, const QString &title, const QString &description,
                     QWidget *action = nullptr);
