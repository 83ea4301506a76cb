#pragma once

#include "ui/windows/PanelWindow.h"

namespace Plindor {

/// Stands in the middle of the pointer's screen, and closes when another application becomes the active one.
class PickerWindow : public PanelWindow {
public:
    PickerWindow();

    /// Shows the browsers as they are now, and takes the keyboard.
    void present();

private:
    void reload();
    void closeIfInactive(Qt::ApplicationState state);

    QWidget *m_view = nullptr;
};

} // namespace Plindor
