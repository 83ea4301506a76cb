/*
 * Declares the About pane, a form filled entirely by its constructor.
 */
#pragma once

#include "ui/form/Form.h"

class AboutSettingsView : public Form {
public:
    explicit AboutSettingsView(const QString &interfaceLanguage);
};
