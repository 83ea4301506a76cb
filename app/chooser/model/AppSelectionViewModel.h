#pragma once

#include "app/routing/OpenContext.h"

class AppSelectionsViewModel;

/// One request in the chooser. changed() tells of its applications and links; the highlight has a signal of its own.
class AppSelectionViewModel : public Observable, public std::enable_shared_from_this<AppSelectionViewModel> {
public:
    AppSelectionViewModel(AppSelectionsViewModel &parent, OpenContextPtr context);

    const OpenContextPtr &openContext() const { return m_context; }
    const QList<NadrixHandlerApp *> &apps() const { return m_apps; }
    const QList<URL> &urls() const { return m_context->urls; }
    const State<int> &highlightedIndex() const { return m_highlightedIndex; }

    void highlight(int index);
    /// Wraps around at both ends.
    void moveHighlight(int delta);

    void openHighlighted();
    /// Only the first pick counts.
    void openApp(const NadrixHandlerApp *app);
    /// Copies the link instead of opening it. The request closes with its last link.
    void removeURL(URL url);

    /// What "Always open domain" offers for the first link: its registrable domain and each longer name up to its host,
    /// shortest first. An IP address stands alone; a public suffix and a bare name offer nothing.
    static QStringList ruleDomains(const URL &url);

    /// Stores a rule above all others that sends the domain and every name under it, or the links of the source
    /// application, to `app`, and then picks it. When that fails it throws, and the request stays.
    void createRuleAndOpen(const std::optional<QString> &domain, const std::optional<QString> &sourceAppPath,
                           NadrixHandlerApp *app);

private:
    bool isWaiting() const;
    void reloadApps();
    void cancel();

    AppSelectionsViewModel &m_parent;
    const OpenContextPtr m_context;
    QList<NadrixHandlerApp *> m_apps;
    State<int> m_highlightedIndex;
};

using AppSelectionPtr = std::shared_ptr<AppSelectionViewModel>;
