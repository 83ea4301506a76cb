#pragma once

#include "core/model/NadrixHandler.h"
#include "ui/list/ItemList.h"
#include "ui/sheet/SaveFailure.h"

#include <QSplitter>

class QStackedWidget;

struct SidebarRow {
    ListItem item;
    /// Null for a header and for a button.
    NadrixHandler *handler = nullptr;

    static SidebarRow header(const QString &title) { return {{.title = title, .isHeader = true}}; }
    static SidebarRow button(const ListButton &button) { return {{.button = button}}; }
    /// With a warning sign, unless `warning` is empty.
    static SidebarRow of(NadrixHandler *handler, ListItem item, const QString &warning);
};

/// A sidebar of handlers beside the page of the selected one. Both follow the context.
class HandlerSplitView : public QSplitter {
protected:
    /// The sidebar is between `narrowest` and `widest` wide.
    HandlerSplitView(ObjectContext &objects, const QString &name, const QString &title, int narrowest, int widest);

    virtual QList<SidebarRow> rows() = 0;
    virtual QWidget *makePage(NadrixHandler *handler) = 0;
    /// The handler to show when the pane comes into view.
    virtual NadrixHandler *firstSelection() const = 0;
    /// What stands above "Delete" in a row's menu.
    virtual void fillMenu(QMenu &, NadrixHandler *) {}
    virtual void askToDelete(NadrixHandler *handler) = 0;

    ObjectContext &objects() const { return m_objects; }
    NadrixHandler *selectedHandler() const { return m_selected; }
    void select(NadrixHandler *handler);

    /// What shows while nothing is selected: a text and ordinary buttons that do what those of the sidebar do.
    void setPlaceholder(const QString &symbolName, const QString &text, const QList<ListButton> &buttons);
    void deleteAfterAsking(NadrixHandler *handler, const QString &question, const FailureReport &failure);

    void showEvent(QShowEvent *event) override;

private:
    void reload();
    void showPage(NadrixHandler *handler);
    void refreshDefaultStates();

    ObjectContext &m_objects;
    ItemList *m_sidebar;
    QStackedWidget *m_detail;
    /// By row.
    QList<NadrixHandler *> m_handlers;
    NadrixHandler *m_selected = nullptr;
    QWidget *m_page = nullptr;
    bool m_isReloading = false;
};
