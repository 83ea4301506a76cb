#pragma once

#include "app/chooser/AppSelectionView.h"

/// The chooser's borderless window. With a compositor its panel has smooth corners and a shadow; without one, the
/// window is cut to the panel's shape. It is dismissed when it loses the keyboard.
class AppSelectorWindow : public QWidget {
public:
    AppSelectorWindow(PersistentContainer &container, const ConfigurationManager &settings);
    ~AppSelectorWindow() override;

    AppSelectionsViewModel &viewModel() { return m_viewModel; }
    void addContexts(const QList<OpenContextPtr> &contexts);

    /// The size of the panel that shows as much as `visibleFrame` allows.
    QSize fittingSize(const QRect &visibleFrame) const;
    /// In screen coordinates, without the shadow.
    QRect panelGeometry() const { return m_view->geometry().translated(geometry().topLeft()); }
    /// Shows the panel there, within `visibleFrame`, and takes the keyboard.
    void present(const QPoint &topLeft, const QRect &visibleFrame);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void placePanel(const QPoint &topLeft);
    void handleLossOfKeyboard();
    void dismiss();

    AppSelectionsViewModel m_viewModel;
    AppSelectionView *m_view;
    QRect m_visibleFrame;
    bool m_isComposited = false;
    /// Until then, a loss of focus is the late news of the previous showing's end.
    bool m_hasAppeared = false;
};
