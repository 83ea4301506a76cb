#include "Plindor/picker/ContentView.h"

#include "core/model/Browsers.h"
#include "platform/text/Localized.h"
#include "ui/browsers/BrowserTile.h"
#include "ui/browsers/Launch.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/Stack.h"
#include "ui/theme/Label.h"

#include <QGridLayout>
#include <QKeyEvent>

namespace Plindor {

namespace {

constexpr int tileSide = 128;
constexpr int spacing = 8;
constexpr int padding = 16;

} // namespace

ContentView::ContentView(const ObjectContext &context, int widest, QWidget *parent) : QWidget(parent) {
    layOut(this, Qt::Vertical, {makeCaption(), centered(makeStrip(context, widest - 2 * padding))}, spacing,
           {padding, spacing, padding, padding});
    // The last entry has the focus, provided that it is a browser.
    if (!m_tiles.isEmpty() && webHandlerApps(context).last()->nativeSchemeSupport())
        m_tiles.last()->setFocus();
    else
        setFocus();
}

QSize ContentView::sizeHint() const {
    return QWidget::sizeHint().expandedTo({240, 96});
}

QWidget *ContentView::makeCaption() {
    QToolButton *close = symbolButton(
        "close", localized("Close"), [this] { window()->close(); }, "xmark");
    close->setFocusPolicy(Qt::NoFocus);
    Label *title = (new Label(localized("Plindor (Nadrix)"), TextStyle::headline, Tone::secondary))->centered();
    return hstack({expanding(title), close}, 0, {close->sizeHint().width(), 0, 0, 0});
}

QWidget *ContentView::makeStrip(const ObjectContext &context, int widest) {
    auto *strip = new QWidget;
    auto *grid = new QGridLayout(strip);
    grid->setContentsMargins({});
    grid->setSpacing(spacing);
    const int columns = std::max(1, (widest + spacing) / (tileSide + spacing));
    for (const NadrixHandlerApp *app : nativeBrowsers(context)) {
        const int index = int(m_tiles.size());
        BrowserTile *tile = m_tiles.emplaceBack(new BrowserTile(*app, AppSelectionDialogSize::xxlarge, tileSide));
        tile->setObjectName("tile" + QString::number(index + 1));
        tile->setNumber(index + 1);
        connect(tile, &BrowserTile::clicked, tile, [url = app->launchURLWithNadrix()] { launchWithNadrix(url); });
        grid->addWidget(tile, index / columns, index % columns);
    }
    return strip;
}

void ContentView::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape)
        window()->close();
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        moveFocus(event->key() == Qt::Key_Left ? -1 : 1);
    else
        event->setAccepted(pick(*event));
}

void ContentView::moveFocus(int delta) {
    const qsizetype index = m_tiles.indexOf(focusWidget());
    if (index >= 0)
        m_tiles[(index + delta + m_tiles.size()) % m_tiles.size()]->setFocus();
}

bool ContentView::pick(const QKeyEvent &event) {
    BrowserTile *tile = m_tiles.value(event.text().toInt() - 1);
    if (tile && !event.isAutoRepeat())
        tile->click();
    return tile;
}

} // namespace Plindor
