#pragma once

#include "app/handlers/model/SchemeCategories.h"
#include "ui/sheet/Sheet.h"

/// Offers the schemes that have no handler yet. It creates nothing itself.
class AddSchemeSheet : public Sheet {
public:
    AddSchemeSheet(QWidget *parent, const QList<CategorySection> &sections, const QSet<QString> &alreadyAdded,
                   std::function<void(URLTypeScheme)> onPick);

private:
    Form *makeList(const QList<CategorySection> &sections);
    bool offers(URLTypeScheme scheme) const;
    bool offersAny(const QList<CategorySection> &sections) const;

    QSet<QString> m_alreadyAdded;
    std::function<void(URLTypeScheme)> m_onPick;
    State<QString> m_searchText;
};
