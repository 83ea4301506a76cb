#pragma once

#include "core/model/NadrixHandler.h"
#include "core/store/ObjectContext.h"

/// The enabled handlers whose links or files do not reach Nadrix. HTML files are left out: they follow the browser.
QList<NadrixHandler *> findConfigurationIssues(const ObjectContext &objects);

/// Makes Nadrix the default for each of them. A failure is logged and stops none of the others.
void fixAllIssues(const QList<NadrixHandler *> &handlers);
