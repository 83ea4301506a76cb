/*
 * Declares a settings form whose constructor adds the sections in their order on screen.
 */
#pragma once

#include "app/store/ConfigurationManager.h"
#include "core/store/ObjectContext.h"
#include "ui/form/Form.h"

/// The General pane. Every change takes effect at once.
class GeneralSettingsView : public Form {
public:
    GeneralSettingsView(ObjectContext &objects, ConfigurationManager &settings);

private:
    void addBuildSection();
    void addConfigurationSection();
    void addAppSelectionSection();
    void addDeveloperSection();
    void offerToFixIssues(const ObjectContext &objects);

    // Not owned, and used by callbacks for as long as the pane exists.
    ConfigurationManager &m_settings;
    // Null while no sheet exists.
    QPointer<QWidget> m_fixIssuesSheet;
};
