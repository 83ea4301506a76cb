/*
 * Draws the application's icons from SVG resources and words the build details. Resources are
 * found by name, so the bundle identifier and each raw value of StatusBarIcon need a file of that
 * name.
 */
#include "app/shell/Branding.h"

#include "platform/bundle/Bundle.h"
#include "ui/theme/Symbols.h"

namespace {

QString resource(const QString &name) {
    return ":/icons/" + name + ".svg";
}

} // namespace

QIcon appIcon() {
    return QIcon(resource(Bundle::identifier()));
}

QIcon menuBarImage(StatusBarIcon icon) {
    return templateImage(resource(rawValue(icon)));
}

QIcon trayImage(StatusBarIcon icon) {
    const QIcon edge = templateImage(resource(rawValue(icon)), QColor(0, 0, 0, 110));
    const QIcon face = templateImage(resource(rawValue(icon)), QColor(Qt::white));
    QIcon image;
    for (const int side : {22, 32, 48}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // The margin leaves room for the edge, which is the same shape painted one pixel off in
        // four directions. At side 22 the shape is 18 pixels wide.
        const QRect rect = pixmap.rect().adjusted(2, 2, -2, -2);
        for (const QPoint &offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
            edge.paint(&painter, rect.translated(offset));
        face.paint(&painter, rect);
        // The painter must let go of the pixmap before it is added to the icon.
        painter.end();
        image.addPixmap(pixmap);
    }
    return image;
}

QString buildDetails() {
    return '(' + Bundle::build() + ") Web";
}
