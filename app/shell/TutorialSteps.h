#pragma once

#include "app/store/ConfigurationManager.h"
#include "core/store/ObjectContext.h"

class QWidget;

// The three pages of the setup window.

/// Starting at login, and notifications.
QWidget *tutorialStep1View(ConfigurationManager &settings);
/// Becoming the default browser, and then the browsers that were found.
QWidget *tutorialStep2View(ObjectContext &objects);
/// Tells whether Nadrix became the default browser.
QWidget *tutorialStep3View(Property<bool> &openSettings);
