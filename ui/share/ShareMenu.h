#pragma once

#include "platform/url/URL.h"

#include <QMenu>

/// The ways to pass links on: a new message in the desktop's mail application. Pop it up, or add it as a submenu.
class ShareMenu : public QMenu {
public:
    ShareMenu(const QList<URL> &urls, QWidget *parent);
};
