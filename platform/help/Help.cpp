/*
 * Makes links to the installed help pages and to support, and recognises a help page by the folder
 * its path starts with.
 */
#include "platform/help/Help.h"

#include "platform/bundle/Bundle.h"

#include <QFile>

URL helpPage(const QString &name) {
    return URL::fromFilePath(Bundle::contentsPath("Resources/help/" + name + ".html"));
}

bool isHelpPage(const URL &url) {
    // The prefix is encoded because the path is compared as bytes.
    return url.isFileURL() &&
           url.fileSystemPath().startsWith(QFile::encodeName(Bundle::contentsPath("Resources/help/")));
}

URL supportMail(const QString &subject) {
    URLComponents components;
    components.setScheme("mailto");
    components.setPath(NADRIX_SUPPORT_ADDRESS);
    components.setQueryItems({{"subject", subject}});
    return *URL::fromComponents(components);
}
