#pragma once

#include "app/store/ConfigurationManager.h"
#include "core/model/HistoryStore.h"
#include "platform/pasteboard/LinkDetector.h"

#include <QMenu>

/// The menu of the tray icon.
class MenuBarExtraView : public QMenu {
    Q_OBJECT

public:
    /// Takes links down the open road, as one request.
    using OpenURLs = std::function<void(const QList<URL> &)>;

    /// `isOpenable` tells which words with a colon in copied text are links.
    MenuBarExtraView(const HistoryStore &history, const ConfigurationManager &settings, OpenURLs openURLs,
                     SchemeTest isOpenable);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillHistory(QMenu &menu) const;
    void openFromClipboard() const;

    const HistoryStore &m_history;
    OpenURLs m_openURLs;
    SchemeTest m_isOpenable;
};
