#pragma once

#include "ui/controls/Buttons.h"
#include "ui/theme/Theme.h"

#include <QListView>

/// A small symbol or text beside a row's title.
struct ListMark {
    QString text;
    QIcon icon;
    Tone tone = Tone::secondary;
    QString help;
};

/// What a row shows. All of it is plain text.
struct ListItem {
    QString title;
    QIcon icon;
    /// In the secondary colour, right after the title.
    QString subtitle;
    QList<ListMark> leadingMarks;
    QList<ListMark> trailingMarks;
    QString help;
    bool isStruckThrough = false;
    /// A heading over the rows that follow; it cannot be selected.
    bool isHeader = false;
    /// In the secondary colour, joined to the front of the title; it is cut short before the title is.
    QString prefix;
};

/// A list of rows that are drawn rather than built of widgets, so that thousands scroll smoothly. It knows rows only
/// by position; ListEditor is the typed form.
///
/// Return and a double click activate, Delete removes, and dragging or Alt with an arrow key moves.
class ItemList : public QListView {
    Q_OBJECT

public:
    enum class Look {
        /// Alternating rows; several can be selected.
        table,
        /// On the window's ground; one row is selected.
        sidebar
    };

    explicit ItemList(Look look = Look::table);

    void setItems(const QList<ListItem> &items);
    void setEmptyText(const QString &text) { m_emptyText = text; }
    /// Makes the list as high as its rows, up to this many. Without it, the list takes the room that it is given.
    void fitRows(int most);

    /// Ascending.
    QList<int> selectedRows() const;
    void selectRows(const QList<int> &rows);

    // A gesture is offered only while its function is set. What they throw ends in an error alert.
    std::function<void(int row)> onActivate;
    Action onRemove;
    /// The selected rows go before the row at `destination`, counted as before the move.
    std::function<void(int destination)> onMove;
    /// For the selected rows.
    MenuBuilder buildMenu;

Q_SIGNALS:
    void selectedRowsChanged();

protected:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class Model;

    void updateHeight();
    void moveSelection(int destination);
    int gapAt(int y) const;

    Model *m_model;
    QString m_emptyText;
    int m_mostRows = 0;
    /// Where a press on a selected row may start a drag.
    std::optional<QPoint> m_pressPosition;
    std::optional<int> m_dropGap;
};
