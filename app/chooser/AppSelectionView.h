#pragma once

#include "app/chooser/AppSelectionListView.h"
#include "app/chooser/model/AppSelectionsViewModel.h"

class ConfigurationManager;

/// The chooser's content: the newest request that waits, and the keys that answer it.
class AppSelectionView : public QWidget {
    Q_OBJECT

public:
    AppSelectionView(AppSelectionsViewModel &model, const ConfigurationManager &settings, QWidget *parent);

    ChooserMetrics metrics() const;
    /// Catches up with the model now, rather than when the events that are queued have run.
    void reloadIfNeeded();
    QSize sizeHint() const override;

Q_SIGNALS:
    void reloaded();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void scheduleReload();
    bool moveHighlight(const QKeyEvent &event);
    bool answer(const QKeyEvent &event);

    AppSelectionsViewModel &m_model;
    const ConfigurationManager &m_settings;
    AppSelectionListView *m_list = nullptr;
    bool m_needsReload = false;
};
