#include "platform/help/Help.h"

#include "platform/bundle/Bundle.h"

URL helpPage(const QString &name) {
    return URL::fromFilePath(Bundle::contentsPath("Resources/help/" + name + ".html"));
}

URL supportMail(const QString &subject) {
    URLComponents components;
    components.setScheme("mailto");
    components.setPath(NADRIX_SUPPORT_ADDRESS);
    components.setQueryItems({{"subject", subject}});
    return *URL::fromComponents(components);
}
