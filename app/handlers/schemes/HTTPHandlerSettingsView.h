#pragma once

#include "core/store/ObjectContext.h"

#include <QWidget>

/// The tab "Browsers": the page of the web handler, which is made at the first visit. After a failure each visit
/// tries again.
class HTTPHandlerSettingsView : public QWidget {
public:
    explicit HTTPHandlerSettingsView(ObjectContext &objects);

private:
    void showEvent(QShowEvent *event) override;
    QWidget *load();

    ObjectContext &m_objects;
    QWidget *m_content = nullptr;
    bool m_isLoaded = false;
};
