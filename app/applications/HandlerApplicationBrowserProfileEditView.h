#pragma once

#include "core/catalogue/BrowserProfile.h"
#include "core/model/NadrixHandlerApp.h"
#include "platform/process/Task.h"
#include "ui/form/Section.h"

/// The section in which a browser entry is tied to a profile or a private window. It saves nothing.
class HandlerApplicationBrowserProfileEditView : public Section {
    Q_OBJECT

public:
    enum class Mode { standard, profile, privateWindow };

    explicit HandlerApplicationBrowserProfileEditView(NadrixHandlerApp *app);

private:
    Mode mode() const;
    void applyMode(Mode mode);

    QWidget *refreshButton();
    QWidget *addButton();
    Task<> refresh();
    void loadProfiles();
    /// The position of the entry's profile among the listed ones, or -1.
    Binding<int> selection();
    bool isCurrentProfile(const BrowserProfile &profile) const;

    NadrixHandlerApp *m_app;
    State<bool> m_syncingProfiles;
    QList<BrowserProfile> m_profiles;
    QComboBox *m_picker;
};
