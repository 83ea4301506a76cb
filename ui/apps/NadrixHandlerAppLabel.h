#pragma once

#include "ui/apps/AppLabelArtwork.h"

#include <QWidget>

/// An entry's icon with its name and profile. It follows the entry's changes, and cuts its texts short where it must.
class NadrixHandlerAppLabel : public QWidget {
public:
    explicit NadrixHandlerAppLabel(const NadrixHandlerApp *app, const AppLabelOptions &options = {},
                                   QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<AppLabelArtwork> m_artwork;
    int m_side;
};
