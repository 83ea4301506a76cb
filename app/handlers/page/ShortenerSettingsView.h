#pragma once

#include "app/store/ConfigurationManager.h"
#include "core/store/ObjectContext.h"
#include "ui/form/Section.h"

/// The section "Redirects" of the web handler's page.
class ShortenerSettingsView : public Section {
public:
    ShortenerSettingsView(ObjectContext &objects, ConfigurationManager &settings);
};
