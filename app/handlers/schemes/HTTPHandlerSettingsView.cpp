/*
 * Fills its layout with one widget when it is shown: the web handler's page, or an error row if
 * load() caught an exception. Only a loaded page sets m_isLoaded, which makes later show events
 * return at once.
 */
#include "app/handlers/schemes/HTTPHandlerSettingsView.h"

#include "app/handlers/schemes/SchemeHandlerView.h"
#include "app/routing/Handlers.h"
#include "platform/log/Logger.h"
#include "platform/text/Localized.h"
#include "ui/theme/Symbols.h"

HTTPHandlerSettingsView::HTTPHandlerSettingsView(ObjectContext &objects) : m_objects(objects) {
    layOut(this, Qt::Vertical, {});
}

void HTTPHandlerSettingsView::showEvent(QShowEvent *) {
    if (m_isLoaded)
        return;
    // load() runs first, then the former content is deleted: null at the first visit, which delete
    // ignores, or the error row of an earlier one.
    delete std::exchange(m_content, load());
    layout()->addWidget(m_content);
    m_content->show();
}

QWidget *HTTPHandlerSettingsView::load() {
    const URLTypeScheme scheme = URLTypeScheme::browser;
    try {
        auto *page = new SchemeHandlerView(findOrCreate(m_objects, scheme));
        // Set only after the constructor has returned, so an exception from either step leaves it
        // false.
        m_isLoaded = true;
        return page;
    } catch (const std::exception &error) {
        applicationLogger.error("failed to load url type for %{public}s, %{public}s", scheme.rawValue(), error);
        //: Error shown in settings when a URL scheme handler cannot be loaded; %@ is the URL scheme, e.g. mailto
        const QString text = localized("Failed to get or create handler for URL type %@", scheme.rawValue());
        return hstack({flexibleSpace, new IconView(symbol("exclamationmark.triangle.fill", Tone::warning)),
                       new Label(text), flexibleSpace});
    }
}
