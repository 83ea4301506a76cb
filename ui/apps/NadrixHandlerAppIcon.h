#pragma once

#include "ui/apps/AppIconArtwork.h"

#include <QWidget>

/// An entry's icon with its badge. It follows the entry's changes, and leaves room on all sides for the badge.
class NadrixHandlerAppIcon : public QWidget {
public:
    NadrixHandlerAppIcon(const NadrixHandlerApp *app, AppSelectionDialogSize size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<AppIconArtwork> m_artwork;
    int m_side;
};
