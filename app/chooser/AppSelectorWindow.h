#pragma once

#include "app/chooser/AppSelectionView.h"
#include "ui/windows/PanelWindow.h"

/// The chooser's window. It is dismissed when it loses the keyboard.
class AppSelectorWindow : public PanelWindow {
public:
    AppSelectorWindow(PersistentContainer &container, const ConfigurationManager &settings);
    ~AppSelectorWindow() override;

    AppSelectionsViewModel &viewModel() { return m_viewModel; }
    void addContexts(const QList<OpenContextPtr> &contexts);

    /// The size of the panel that shows as much as `visibleFrame` allows.
    QSize fittingSize(const QRect &visibleFrame) const;
    /// Shows the panel there, within `visibleFrame`, and takes the keyboard.
    void present(const QPoint &topLeft, const QRect &visibleFrame);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void place(const QPoint &topLeft);
    void handleLossOfKeyboard();
    void dismiss();

    AppSelectionsViewModel m_viewModel;
    AppSelectionView *m_view;
    QRect m_visibleFrame;
    /// Until then, a loss of focus is the late news of the previous showing's end.
    bool m_hasAppeared = false;
};
