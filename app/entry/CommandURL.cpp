#include "app/entry/CommandURL.h"

#include "app/entry/Capture.h"
#include "core/application/ApplicationError.h"
#include "core/store/Store.h"
#include "platform/text/Localized.h"

namespace {

[[noreturn]] void fail(const QString &text) {
    throw ApplicationError::internalError(text);
}

[[noreturn]] void failToParse(const QString &text) {
    //: Alert. The argument is the text that was given as a link.
    fail(localized("Cannot parse '%@' as valid URL.", text));
}

} // namespace

URL parsedURL(const QString &text) {
    if (const auto url = URL::parse(text))
        return *url;
    failToParse(text);
}

bool CommandURL::isCommand(const URL &url) {
    return url.hasScheme("nadrix") || url.hasScheme("redovad");
}

CommandURL::CommandURL(const URL &url) : m_text(url.absoluteString()) {
    const auto items = url.components().queryItems();
    // A bare "?" gives an empty list, which says no more than no query at all.
    if (!items || items->isEmpty()) {
        //: Alert for a command URL without a query. The argument is that URL.
        fail(localized("Cannot get queryItems from %@", m_text));
    }
    for (const auto &[name, value] : *items) {
        if (value)
            m_query[name].append(*value);
        else
            appDelegateLogger.info("query item value is nil %{public}s", name);
    }

    const QString host = url.host();
    if (host != "open" && host != "launchApplication.nadrix.internal") {
        //: Alert for an unknown command. The arguments are the command URL and its host.
        fail(localized("URL not supported: %@, host: %@", m_text, host));
    }
    m_kind = host == "open" ? Kind::open : Kind::launchApplication;
}

OpenContextPtr CommandURL::request(Sender sender) const {
    if (!m_query.contains("url")) {
        //: Alert for an "open" command without links. The argument is the command URL.
        fail(localized("Query parameter 'url' is not specified in %@", m_text));
    }
    const OpenContextPtr context = OpenContext::make();
    for (const QString &text : m_query.value("url")) {
        // Without a scheme it is no link to open, and on the way it would read as a path.
        if (const URL link = parsedURL(text); !link.scheme().isEmpty())
            context->urls.append(link);
        else
            failToParse(text);
    }
    for (const URL &url : std::as_const(context->urls)) {
        // A downloaded program would run at once, with nobody asked. Mavrenc passes on what web pages give it.
        if (url.isFileURL() && sender != Sender::ownProgram) {
            //: Alert for a file link in a command link from another program. The argument is the file link.
            fail(localized("Nadrix opens files only when its own programs hand them over in a command link: %@",
                           url.absoluteString()));
        }
    }
    // Rules about browser extensions must not be picked by a page that claims to be one.
    if (sender != Sender::nativeHost)
        return context;

    const QString prefix = "browserExtension";
    for (const QString &source : m_query.value("source")) {
        if (!source.startsWith(prefix))
            continue;
        if (source.startsWith(prefix + ':'))
            context->browserExtensionType = browserExtensionTypeFromRawValue(source.mid(prefix.size() + 1));
        break;
    }
    return context;
}

NadrixHandlerApp *CommandURL::application(const ObjectContext &objects, Sender sender) const {
    if (sender != Sender::ownProgram) {
        //: Alert for a command link from another program that would start an application. The argument is the link.
        fail(localized("Only Nadrix's own programs can start an application with a command link: %@", m_text));
    }
    if (NadrixHandlerApp *app = findApplication(objects))
        return app;
    //: Alert for a launch command whose application is gone. The argument is the command URL.
    fail(localized("Cannot find app from URL: %@", m_text));
}

NadrixHandlerApp *CommandURL::findApplication(const ObjectContext &objects) const {
    if (m_query.contains("appid")) {
        if (const auto id = objects.store().objectIDForURI(m_query["appid"].first()))
            return objects.find<NadrixHandlerApp>(*id);
        //: Alert for a launch command. The argument is the command URL.
        fail(localized("Parameter appid is invalid: %@", m_text));
    }
    if (!m_query.contains("appName") || !m_query.contains("scheme")) {
        //: Alert for a launch command. The argument is the command URL.
        fail(localized("URL must include either 'appid' or both 'appName' and 'scheme': %@", m_text));
    }
    if (const auto *handler = NadrixSchemeHandler::find(objects, m_query["scheme"].first())) {
        for (NadrixHandlerApp *app : handler->apps()) {
            if (app->name() == m_query["appName"].first())
                return app;
        }
    }
    return nullptr;
}
