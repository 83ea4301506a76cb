#pragma once

#include "app/handlers/model/SchemeCategories.h"
#include "ui/sheet/Sheet.h"

/// Offers the schemes that have no handler yet. It creates nothing itself.
class AddSchemeSheet : public Sheet {
public:
    AddSchemeSheet(QWidget *parent, const QList<CategorySection> &sections, const QSet<QString> &alreadyAdded,
                   std::function<void(URLTypeScheme)> onPick);

protected:
    /// Down and Up go from the search through the results, and Return picks one.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Form *makeList(const QList<CategorySection> &sections);
    bool offers(URLTypeScheme scheme) const;
    bool offersAny(const QList<CategorySection> &sections) const;

    QSet<QString> m_alreadyAdded;
    std::function<void(URLTypeScheme)> m_onPick;
    State<QString> m_searchText;
    QWidget *m_search = nullptr;
    /// In the order shown.
    QList<QAbstractButton *> m_results;
};
