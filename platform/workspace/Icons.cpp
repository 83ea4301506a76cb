/*
 * Tries icon names in order, takes the first that can be found, and draws a tile when none can.
 */
#include "platform/workspace/Icons.h"

#include "platform/workspace/DesktopEntry.h"

#include <QFileInfo>
#include <QPainter>

namespace {

QIcon plainTile() {
    QPixmap pixmap(192, 192);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x8a, 0x92, 0x9e));
    painter.drawRoundedRect(QRect(14, 14, 164, 164), 36, 36);
    painter.setPen(QPen(Qt::white, 10));
    painter.drawRoundedRect(QRect(52, 58, 88, 76), 10, 10);
    painter.drawLine(57, 82, 135, 82);
    // The painter must let go of the pixmap before the icon takes it.
    painter.end();
    return pixmap;
}

QIcon firstAvailable(const QStringList &names) {
    for (const QString &name : names) {
        // A desktop entry may give its icon as an absolute path instead of a theme name, so such a
        // value is looked up on disk.
        if (name.startsWith('/') ? QFileInfo::exists(name) : QIcon::hasThemeIcon(name))
            return name.startsWith('/') ? QIcon(name) : QIcon::fromTheme(name);
    }
    return plainTile();
}

} // namespace

QIcon Icons::forApplication(const QString &path) {
    QStringList names;
    if (const auto entry = DesktopEntry::fromPath(path))
        names.append(entry->string("Icon"));
    // An entry without an icon gives an empty string, which is no name to look up.
    names.removeAll(QString());
    return firstAvailable(names << "application-x-executable");
}

QIcon Icons::forContentType(const ContentType &type) {
    return firstAvailable(type.iconNames());
}
