#pragma once

#include "platform/url/URL.h"

/// An installed help page: "scripts" is the one made from docs/scripts.md.
URL helpPage(const QString &name = "index");
bool isHelpPage(const URL &url);

/// A mail link to the support address that the build was given.
URL supportMail(const QString &subject);
