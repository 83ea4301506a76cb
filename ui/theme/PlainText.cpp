#include "ui/theme/PlainText.h"

QString plainToolTip(const QString &text) {
    if (text.isEmpty())
        return {};
    // Rich text wraps at a narrow width, which suits only long tips.
    const QString wrapping = text.size() > 70 ? "pre-wrap" : "pre";
    return "<p style='white-space:" + wrapping + "'>" + text.toHtmlEscaped() + "</p>";
}

QString plainTitle(const QString &text) {
    return QString(text).replace('&', "&&").replace('\t', ' ').replace('\n', ' ');
}
