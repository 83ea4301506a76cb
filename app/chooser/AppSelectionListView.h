#pragma once

#include "app/chooser/AppSelectionAppView.h"

class QScrollArea;

/// One request as it is now: its applications, a divider, its links and the share button. The applications and the
/// links each scroll when the view is given less height than it asks for.
class AppSelectionListView : public QWidget {
public:
    AppSelectionListView(AppSelectionPtr selection, ChooserMetrics metrics, const Property<bool> &reduceAnimation,
                         QWidget *parent);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeRows(const Property<bool> &reduceAnimation);
    QWidget *makeLinks(const Property<bool> &reduceAnimation);
    QWidget *makeShareButton();
    void revealHighlightedRow();
    int heightAroundLinks() const;

    const AppSelectionPtr m_selection;
    const ChooserMetrics m_metrics;
    QList<AppSelectionAppView *> m_rows;
    QScrollArea *m_rowArea;
    QScrollArea *m_linkArea;
    QWidget *m_shareButton;
};
