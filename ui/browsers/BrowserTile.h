#pragma once

#include "ui/apps/AppLabelArtwork.h"

#include <QAbstractButton>

/// A square button with a browser's icon above its name. It keeps no pointer to the entry, so the store can be closed.
/// Return and Space press it once, however long they are held; other keys go to its parent.
class BrowserTile : public QAbstractButton {
public:
    BrowserTile(const NadrixHandlerApp &app, AppSelectionDialogSize iconSize, int side);

    /// Shown in the corner.
    void setNumber(int number);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintLabel(QPainter &painter) const;

    AppLabelArtwork m_oneLine;
    AppLabelArtwork m_stacked;
    AppLabelArtwork m_wrapped;
    QString m_number;
};
