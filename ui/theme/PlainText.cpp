#include "ui/theme/PlainText.h"

#include "platform/text/Direction.h"

QString plainToolTip(const QString &text) {
    if (text.isEmpty())
        return {};
    // Rich text wraps at a narrow width, which suits only long tips.
    const QString wrapping = text.size() > 70 ? "pre-wrap" : "pre";
    QStringList lines = text.split('\n');
    for (QString &line : lines)
        line = directionIsolated(line);
    return "<p style='white-space:" + wrapping + "'>" + lines.join('\n').toHtmlEscaped() + "</p>";
}

QString plainTitle(const QString &text) {
    return directionIsolated(QString(text).replace('&', "&&").replace('\t', ' ').replace('\n', ' '));
}
