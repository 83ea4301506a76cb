/*
 * Asks Qt for the user's generic base folders, which carry no subfolder for the application.
 */
#include "platform/bundle/UserFolders.h"

#include <QStandardPaths>

QString UserFolders::config() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString UserFolders::data() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
