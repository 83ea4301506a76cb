#pragma once

#include <QList>
#include <QString>

struct Badge {
    QString symbolName;
    QString title;
};

/// The symbols that can be laid over an entry's icon, in the order of their menu.
QList<Badge> badges();
