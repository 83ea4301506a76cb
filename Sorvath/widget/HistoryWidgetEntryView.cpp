#include "Sorvath/widget/HistoryWidgetEntryView.h"

#include "Sorvath/widget/LinkRow.h"
#include "platform/text/Localized.h"
#include "ui/controls/Modifiers.h"
#include "ui/controls/Stack.h"
#include "ui/desktop/WidgetHost.h"
#include "ui/theme/Label.h"

#include <QPropertyAnimation>

namespace {

/// The stripes of the rows reach this near to the panel's edge.
constexpr int edge = 8;
constexpr int inset = widgetContentMargins.left() - edge;

QWidget *rowList(const QList<URL> &items, RowTransition transition) {
    QList<StackItem> links;
    for (const URL &url : items)
        links.append(new LinkRow(url, int(links.size()), inset));
    QWidget *rows = vstack(links, 0);

    // No layout holds the rows, so that they can slide.
    auto *viewport = new QWidget;
    rows->setParent(viewport);
    viewport->setFixedHeight(rows->sizeHint().height());
    onEvent(viewport, QEvent::Resize, rows, [rows, viewport] { rows->resize(viewport->size()); });
    if (transition == RowTransition::push && !items.isEmpty()) {
        auto *slide = new QPropertyAnimation(rows, "pos", rows);
        slide->setStartValue(QPoint(0, -viewport->height() / int(items.size())));
        slide->setEndValue(QPoint());
        slide->setEasingCurve(QEasingCurve::OutCubic);
        slide->start();
    }
    return viewport;
}

} // namespace

QWidget *historyWidgetEntryView(const WidgetEntry &entry, RowTransition transition) {
    if (entry.error)
        return vstack({(new Label(*entry.error))->wrapping()->centered()->named("error")}, 0, widgetContentMargins);

    QWidget *header = widgetHeader(localized("Nadrix History"));
    header->setContentsMargins(inset, 0, inset, 0);
    return vstack({header, divider(), flexibleSpace, rowList(entry.items, transition), flexibleSpace}, 8,
                  {edge, widgetContentMargins.top(), edge, widgetContentMargins.bottom()});
}
