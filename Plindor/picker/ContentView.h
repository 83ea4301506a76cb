#pragma once

#include <QWidget>

class BrowserTile;
class ObjectContext;

namespace Plindor {

/// The browsers as numbered tiles under a caption. It keeps nothing of the context.
class ContentView : public QWidget {
public:
    /// Tiles that do not fit into `widest` go on in a further row.
    ContentView(const ObjectContext &context, int widest, QWidget *parent);

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *makeCaption();
    QWidget *makeStrip(const ObjectContext &context, int widest);
    void moveFocus(int delta);
    bool pick(const QKeyEvent &event);

    QList<BrowserTile *> m_tiles;
};

} // namespace Plindor
