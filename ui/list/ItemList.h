#pragma once

#include "ui/controls/Buttons.h"
#include "ui/theme/Theme.h"

#include <QListView>
#include <QTimer>

#include <deque>

/// A small symbol or text beside a row's title.
struct ListMark {
    QString text;
    QIcon icon;
    Tone tone = Tone::secondary;
    QString help;
};

/// A real button in a row. It lasts, and keeps the focus, for as long as some row has one of its name.
struct ListButton {
    QString name;
    QString title;
    Action action;
    /// With a symbol the button has no frame and is the whole row, which then cannot be selected.
    QString symbolName;

    bool isWholeRow() const { return !symbolName.isEmpty(); }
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
    std::optional<ListButton> button;

    bool isSelectable() const { return !isHeader && !(button && button->isWholeRow()); }
};
// Each member may be moved in memory, which lets a long list take in rows quickly.
Q_DECLARE_TYPEINFO(ListItem, Q_RELOCATABLE_TYPE);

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
    /// Puts `items` in the place of `count` rows from `first` on. Unless the list is read from its top, the rows in
    /// view stay where they are while rows above them come and go.
    void replaceItems(int first, int count, const QList<ListItem> &items);
    void setEmptyText(const QString &text) {
        m_emptyText = text;
        viewport()->update();
    }
    const QString &emptyText() const { return m_emptyText; }
    /// Makes the list as high as its rows, up to this many. Without it, the list takes the room that it is given.
    void fitRows(int most);

    /// Ascending.
    QList<int> selectedRows() const;
    void selectRows(const QList<int> &rows);
    void beginRenaming(int row);
    /// Takes over a title that is being typed.
    void finishRenaming();

    // A gesture is offered only while its function is set. What they throw ends in an error alert.
    std::function<void(int row)> onActivate;
    Action onRemove;
    /// The selected rows go before the row at `destination`, counted as before the move.
    std::function<void(int destination)> onMove;
    /// F2, a double click or a click on the selected row edits its title in place; Escape takes the edit back.
    std::function<void(int row, const QString &title)> onRename;
    /// For the selected rows.
    MenuBuilder buildMenu;

    // Rows are placed by arithmetic, since they are all as high.
    QRect visualRect(const QModelIndex &index) const override;
    QModelIndex indexAt(const QPoint &point) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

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
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;

private:
    class Model;

    static constexpr int padding = 4;

    int rowHeight() const;
    /// The rows that a band of the viewport shows.
    std::pair<int, int> rowsWithin(int top, int bottom) const;
    void updateHeight();
    void updateButtons(const std::deque<ListItem> &items);
    void placeButtons();
    void moveSelection(int destination);
    int gapAt(int y) const;

    Model *m_model;
    /// By row.
    QMap<int, QAbstractButton *> m_buttons;
    QString m_emptyText;
    int m_mostRows = 0;
    void endDrag();
    void scrollWhileDragging();

    /// Where a press on a selected row may start a drag.
    std::optional<QPoint> m_pressPosition;
    std::optional<int> m_dropGap;
    QPoint m_dragPosition;
    QTimer *m_dragScroll;
    /// Escape has ended the drag, and the release must do nothing.
    bool m_isDragCancelled = false;
    /// The scroll bar follows rows that came or went above those in view, which stay where they are.
    bool m_isKeepingRowsInPlace = false;
};
