#pragma once

#include "app/store/ConfigurationManager.h"
#include "core/store/ObjectContext.h"
#include "platform/process/Task.h"
#include "platform/url/URL.h"

/// The list of shortener domains, and following their links.
namespace Shorteners {

/// The form in which the list holds a domain and the matcher compares it: trimmed, in lower case, an international name
/// in Punycode. A leading "*." stays.
QString normalizedDomain(const QString &domain);

/// Whether the list holds the domain itself, or "*." and one of its parents. Unsaved entries count, in whatever form
/// they were stored.
bool isShortener(const ObjectContext &objects, const QString &domain);

bool shouldResolve(const ObjectContext &objects, const URL &url);

/// Adds the built-in domains that the list lacks and says how many. Does not save.
int addDefaults(ObjectContext &objects);

/// Follows at most 30 redirects, to web addresses only, and gives the link reached. A failure is only logged.
Task<URL> resolve(URL url, const ConfigurationManager &settings);

} // namespace Shorteners
