/*
 * Composes widgets into rows, columns and framed or scrolling containers. layOut() does the work
 * for the stacks, the card and the placeholder: it gives the host a box layout, through which the
 * host becomes the parent of the items. The results are plain widgets, so they can be nested as
 * items of other stacks.
 */
#include "ui/controls/Stack.h"

#include "ui/theme/Label.h"
#include "ui/theme/Symbols.h"

#include <QPainter>
#include <QScrollArea>

namespace {

// The colour is taken from the palette at each painting, so a changed palette shows without
// further work.
class Hairline : public QWidget {
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Theme::separator(palette())); }
};

class Card : public QWidget {
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        Theme::drawPanel(painter, rect(), Theme::cornerRadius, Theme::card(palette()), Theme::separator(palette()));
    }
};

} // namespace

QBoxLayout *layOut(QWidget *host, Qt::Orientation orientation, const QList<StackItem> &items, int spacing,
                   const QMargins &margins) {
    auto *layout =
        new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, host);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    for (const StackItem &item : items) {
        // A null widget with a stretch becomes empty room, as flexibleSpace does with 1. A null
        // widget without one adds nothing, not even spacing, so callers can pass an optional
        // widget directly.
        if (item.widget)
            layout->addWidget(item.widget, item.stretch, item.alignment);
        else if (item.stretch)
            layout->addStretch(item.stretch);
    }
    return layout;
}

QWidget *hstack(const QList<StackItem> &items, int spacing, const QMargins &margins) {
    // The layout's parent widget is the new host, which is what the caller needs.
    return layOut(new QWidget, Qt::Horizontal, items, spacing, margins)->parentWidget();
}

QWidget *vstack(const QList<StackItem> &items, int spacing, const QMargins &margins) {
    return layOut(new QWidget, Qt::Vertical, items, spacing, margins)->parentWidget();
}

QWidget *divider(Qt::Orientation orientation) {
    auto *line = new Hairline;
    // Only the thickness is fixed; the length is left to the surrounding layout.
    orientation == Qt::Horizontal ? line->setFixedHeight(1) : line->setFixedWidth(1);
    return line;
}

QWidget *card(QWidget *content, const QMargins &margins) {
    return layOut(new Card, Qt::Vertical, {content}, 0, margins)->parentWidget();
}

QWidget *scrolling(QWidget *content) {
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content is fitted to the width of the view, which is why the horizontal bar can be
    // switched off.
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

QWidget *placeholder(const QString &symbolName, const QString &title, const QString &description, QWidget *action) {
    // Equal flexible spaces above and below keep the group in the middle. Without an action,
    // centered() wraps a null widget with no stretch, and layOut() leaves it out.
    return vstack(
        {flexibleSpace, centered(new IconView(symbol(symbolName, Tone::tertiary), 32)),
         (new Label(title, TextStyle::headline, Tone::secondary))->wrapping()->centered(),
         (new Label(description, TextStyle::callout, Tone::secondary))->wrapping()->centered()->named("description"),
         centered(action), flexibleSpace},
        10, {16, 16, 16, 16});
}
