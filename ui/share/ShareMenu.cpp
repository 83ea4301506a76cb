#include "ui/share/ShareMenu.h"

#include "platform/text/Localized.h"
#include "platform/workspace/Workspace.h"
#include "ui/theme/Alerts.h"
#include "ui/theme/Symbols.h"

#include <QUrl>

namespace {

/// A link a line: https://www.rfc-editor.org/rfc/rfc6068#section-5
URL mailWith(const QList<URL> &urls) {
    QStringList lines;
    for (const URL &url : urls)
        lines.append(url.absoluteString());
    return *URL::parse("mailto:?body=" + QUrl::toPercentEncoding(lines.join("\r\n")));
}

} // namespace

ShareMenu::ShareMenu(const QList<URL> &urls, QWidget *parent) : QMenu(parent) {
    setObjectName("shareMenu");
    //: Title of the menu that passes links on.
    setTitle(localized("Share"));
    setIcon(symbol("square.and.arrow.up"));
    //: Share menu item: write a mail that holds the links.
    addAction(symbol("envelope"), localized("Mail"), this,
              [urls] { alertOnFailure(nullptr, [&] { Workspace::open(mailWith(urls)); }); });
}
