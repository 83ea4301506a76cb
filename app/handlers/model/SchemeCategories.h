#pragma once

#include "core/catalogue/URLTypeScheme.h"
#include "core/model/NadrixHandler.h"

/// A heading of the Schemes pane and of the sheet that adds to it.
struct CategorySection {
    QString title;
    QList<URLTypeScheme> schemes;
};

/// Web links and files have panes of their own and are in none of them.
const QList<CategorySection> &categorySections();

/// All but the web handler, by scheme.
QList<NadrixSchemeHandler *> schemeHandlers(const ObjectContext &objects);
/// By display name. The last section also holds the schemes that no section names.
QList<NadrixSchemeHandler *> handlersIn(const CategorySection &section, const ObjectContext &objects);

/// A scheme outside the catalogue is its own name.
URLTypeScheme::SchemeInfo infoOf(const NadrixSchemeHandler &handler);

/// Looks in the name, the scheme and its aliases. A blank text matches every scheme.
bool matchesSearch(URLTypeScheme scheme, const QString &searchText);
