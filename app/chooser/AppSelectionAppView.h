#pragma once

#include "app/chooser/ChooserMetrics.h"
#include "app/chooser/Fade.h"
#include "app/chooser/model/AppSelectionViewModel.h"
#include "app/chooser/model/RowKey.h"
#include "ui/apps/AppLabelArtwork.h"

#include <QAbstractButton>

/// One row of the chooser: an entry with its key and its rule menu.
class AppSelectionAppView : public QAbstractButton {
public:
    AppSelectionAppView(AppSelectionPtr selection, int offset, const RowKey &key, ChooserMetrics metrics,
                        const Property<bool> &reduceAnimation, QWidget *parent);

    /// What the label and an unusually long key hint need.
    int labelWidth() const;
    /// The highlight is larger than the row, so the parent paints it.
    void paintHighlight(QPainter &parentPainter) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool isHighlighted() const { return m_selection->highlightedIndex()() == m_offset; }
    QFont labelFont(bool isHighlighted) const;
    int keyColumnWidth() const;
    QRect keyColumn() const;
    void addRuleButton();
    void showRuleMenu(const QPoint &globalPosition);

    const AppSelectionPtr m_selection;
    const int m_offset;
    NadrixHandlerApp *const m_app;
    const QString m_keyHint;
    const ChooserMetrics m_metrics;
    const Property<bool> &m_reduceAnimation;
    const AppLabelArtwork m_label;
    Fade m_highlight;
    QWidget *m_ruleButton = nullptr;
};
