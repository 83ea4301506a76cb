#pragma once

#include "core/catalogue/BrowserProfile.h"
#include "platform/observation/Property.h"

#include <QWidget>

class Label;

/// The content of the popover in which a profile that discovery misses is added to a browser's cache.
class ManualBrowserProfileAddView : public QWidget {
    Q_OBJECT

public:
    ManualBrowserProfileAddView(QString bundleIdentifier, std::function<void(const BrowserProfile &)> onAdded);

private:
    bool canAdd() const;
    void addProfile();

    QString m_bundleIdentifier;
    std::function<void(const BrowserProfile &)> m_onAdded;
    State<QString> m_name;
    State<QString> m_location;
    Label *m_failure;
};
