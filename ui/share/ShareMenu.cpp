#include "ui/share/ShareMenu.h"

#include "core/application/Application.h"
#include "platform/text/Localized.h"
#include "platform/workspace/OpenURL.h"
#include "ui/theme/Symbols.h"

#include <QUrl>

namespace {

/// A link a line: https://www.rfc-editor.org/rfc/rfc6068#section-5
QString mailWith(const QList<URL> &urls) {
    QStringList lines;
    for (const URL &url : urls)
        lines.append(url.absoluteString());
    return "mailto:?body=" + QUrl::toPercentEncoding(lines.join("\r\n"));
}

} // namespace

ShareMenu::ShareMenu(const QList<URL> &urls, QWidget *parent) : QMenu(parent) {
    setObjectName("shareMenu");
    //: Title of the menu that passes links on.
    setTitle(localized("Share"));
    setIcon(symbol("square.and.arrow.up"));
    //: Share menu item: write a mail that holds the links.
    addAction(symbol("envelope"), localized("Mail"), this,
              [urls] { Workspace::openURL(mailWith(urls), Application::presentError); });
}
