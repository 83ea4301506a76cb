#include "Quembly/widget/BrowserWidget.h"

#include "core/model/Browsers.h"
#include "core/model/PersistentServiceReadOnly.h"
#include "platform/text/Localized.h"
#include "platform/timeline/WidgetCenter.h"
#include "ui/browsers/BrowserTile.h"
#include "ui/browsers/Launch.h"
#include "ui/controls/Stack.h"
#include "ui/desktop/WidgetHost.h"

namespace {

constexpr int mostTiles = 3;
constexpr int tileSide = 96;

URL launchURL(const NadrixHandlerApp &app) {
    URLComponents components = app.launchURLWithNadrix().components();
    components.setScheme("redovad");
    return *URL::fromComponents(components);
}

QWidget *tileRow(const QList<NadrixHandlerApp *> &items) {
    QList<StackItem> tiles{flexibleSpace};
    for (const NadrixHandlerApp *app : items) {
        auto *tile = new BrowserTile(*app, AppSelectionDialogSize::xlarge, tileSide);
        tile->setObjectName("tile" + QString::number(tiles.size()));
        QObject::connect(tile, &BrowserTile::clicked, tile, [url = launchURL(*app)] { launchWithNadrix(url); });
        tiles.append(tile);
    }
    return hstack(tiles << flexibleSpace, 12, {0, 5, 0, 0});
}

QWidget *browserWidgetEntryView(const WidgetContext &) {
    const auto container = PersistentServiceReadOnly::instance().container();
    QWidget *tiles = tileRow(nativeBrowsers(container->viewContext()).mid(0, mostTiles));
    return vstack({widgetHeader(localized("Browsers")), divider(), flexibleSpace, tiles, flexibleSpace}, 8,
                  widgetContentMargins);
}

} // namespace

WidgetConfiguration browserWidget() {
    return {.kind = WidgetCenter::browserWidget,
            .displayName = localized("Plindor"),
            .description = localized("Launch Browsers from Widget."),
            .supportedFamilies = {WidgetFamily::systemMedium},
            .content = browserWidgetEntryView};
}
