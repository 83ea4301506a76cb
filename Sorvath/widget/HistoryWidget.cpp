#include "Sorvath/widget/HistoryWidget.h"

#include "Sorvath/widget/HistoryWidgetEntryView.h"
#include "core/model/PersistentServiceReadOnly.h"
#include "platform/text/Localized.h"
#include "platform/timeline/WidgetCenter.h"

namespace {

const QString ignoreFilesKey = "ignoreFiles";

WidgetEntry loadHistoryRows(int limit, bool ignoreFiles) {
    try {
        const auto container = PersistentServiceReadOnly::instance().container();
        const HistoryStore &history = container->history();
        WidgetEntry entry;
        for (const HistoryItemPtr &item : ignoreFiles ? history.newestWebLinks(limit) : history.newest(limit)) {
            if (item->url())
                entry.items.append(*item->url());
        }
        return entry;
    } catch (const std::exception &error) {
        //: History widget error text; the argument is the system error message.
        return {.error = localized("Failed to load history. %@", error)};
    }
}

} // namespace

WidgetConfiguration historyWidget() {
    using enum WidgetFamily;
    const auto content = [shown = std::optional<QList<URL>>()](const WidgetContext &context) mutable {
        const WidgetEntry entry =
            loadHistoryRows(context.family == systemMedium ? 4 : 10, context.options[ignoreFilesKey]);
        const bool hasNews = shown && shown->mid(0, 1) != entry.items.mid(0, 1);
        shown = entry.items;
        return historyWidgetEntryView(entry, hasNews ? RowTransition::push : RowTransition::none);
    };
    return {.kind = WidgetCenter::historyWidget,
            .displayName = localized("Nadrix History"),
            .description = localized("Show history of opened links"),
            .supportedFamilies = {systemMedium, systemLarge, systemExtraLarge},
            .options = {{ignoreFilesKey, localized("Do not list files"), true}},
            .reloadPolicy = WidgetConfiguration::ReloadPolicy::atEnd,
            // Below the browser widget.
            .firstOffset = 196,
            .content = content};
}
