#pragma once

#include "core/model/NadrixHandlerApp.h"
#include "ui/controls/Buttons.h"

/// The menu items that choose an entry's picture and badge. The items keep copies of this, so it can be a temporary.
class AppIconMenu {
public:
    /// Sheets and alerts appear over `view`. `changed` runs after each choice; nothing is saved here.
    AppIconMenu(
        QWidget *view, NadrixHandlerApp *app, Action changed = [] {})
        : m_view(view), m_app(app), m_changed(std::move(changed)) {}

    void fill(QMenu &menu) const;

private:
    void fillOverlayMenu(QMenu &menu) const;
    void showImagePlayground() const;
    void browse() const;
    void setCustomIcon(const PngImage &image) const;

    QWidget *m_view;
    QPointer<NadrixHandlerApp> m_app;
    Action m_changed;
};
