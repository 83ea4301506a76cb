/*
 * Lets the user search a categorised list of URL schemes and hands the picked one to a callback.
 * The search text is the shared state: rows, category sections and the choice between list and
 * placeholder pages all depend on it through offers(). makeList() also collects the result
 * buttons, which eventFilter() walks so that the keyboard works from the search field and from the
 * results alike.
 */
#include "app/handlers/schemes/AddSchemeSheet.h"

#include "platform/text/Localized.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QStackedWidget>

AddSchemeSheet::AddSchemeSheet(QWidget *parent, const QList<CategorySection> &sections,
                               const QSet<QString> &alreadyAdded, std::function<void(URLTypeScheme)> onPick)
    : Sheet(parent, "addSchemeSheet", localized("Add Scheme"), {460, 540}),
      m_alreadyAdded(alreadyAdded),
      m_onPick(std::move(onPick)) {
    QWidget *list = makeList(sections);
    QWidget *noResults =
        placeholder("magnifyingglass", localized("No Results"), localized("Check the spelling or try a new search."));
    QWidget *allAdded = placeholder("checkmark.circle", localized("All schemes added"),
                                    localized("Every supported scheme already has a handler in your sidebar."));
    auto *content = new QStackedWidget;
    for (QWidget *page : {list, noResults, allAdded})
        content->addWidget(page);
    // The list stays as long as one scheme is on offer. Otherwise a search of blanks such as "  "
    // trims to nothing and gives the all-added page, while typed text gives the no-results page,
    // even if every scheme has been added.
    m_searchText.observe(content, [=, this] {
        content->setCurrentWidget(offersAny(sections)                  ? list
                                  : m_searchText().trimmed().isEmpty() ? allAdded
                                                                       : noResults);
    });

    m_search = searchField("search", localized("Search schemes"), m_searchText);
    m_search->installEventFilter(this);
    setContent(vstack({hstack({m_search}, 0, {20, 12, 20, 12}), divider(), expanding(content)}, 0));
    addCancel();
}

Form *AddSchemeSheet::makeList(const QList<CategorySection> &sections) {
    auto *list = new Form;
    for (const CategorySection &category : sections) {
        // A category goes by the same test as its rows, so its title disappears together with its
        // last offered scheme.
        Section &section =
            list->section(category.title).shownWhen({m_searchText, [=, this] { return offersAny({category}); }});
        for (const URLTypeScheme scheme : category.schemes) {
            // The sheet is accepted before the callback runs, so anything the callback shows comes
            // after the sheet was dismissed. m_onPick is a member, so the sheet object must still
            // exist when accept() returns.
            const auto pick = [=, this] {
                accept();
                m_onPick(scheme);
            };
            const URLTypeScheme::SchemeInfo info = scheme.info();
            Row &row = section
                           .choice("scheme." + scheme.rawValue(), info.displayName, info.iconSystemName,
                                   scheme.rawValue() + ':', pick)
                           .shownWhen({m_searchText, [=, this] { return offers(scheme); }});
            m_results.append(row.control<QAbstractButton>());
            m_results.last()->installEventFilter(this);
        }
    }
    return list;
}

bool AddSchemeSheet::offers(URLTypeScheme scheme) const {
    return !m_alreadyAdded.contains(scheme.rawValue()) && matchesSearch(scheme, m_searchText());
}

bool AddSchemeSheet::offersAny(const QList<CategorySection> &sections) const {
    return std::ranges::any_of(sections, [this](const CategorySection &section) {
        return std::ranges::any_of(section.schemes, [this](URLTypeScheme scheme) { return offers(scheme); });
    });
}

bool AddSchemeSheet::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return Sheet::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    QList<QAbstractButton *> shown = m_results;
    // Rows filtered out by the search are still in m_results. Dropping them here makes the
    // neighbours in `shown` the neighbours on screen.
    shown.removeIf([this](const QAbstractButton *result) { return !result->isVisibleTo(this); });
    // This is -1 when the key was pressed in the search field. With three results shown, Down from
    // there gives 0, the first result; Up from 0 gives -1, back to the search; Down from 2 gives
    // 3, where the focus stays but the key is still consumed.
    const qsizetype current = shown.indexOf(watched);
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        const qsizetype next = current + (key == Qt::Key_Down ? 1 : -1);
        if (next >= 0 && next < shown.size())
            shown[next]->setFocus(Qt::TabFocusReason);
        else if (next < 0)
            m_search->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !shown.isEmpty()) {
        // From the search field, -1 is raised to 0, so Return picks the first result shown.
        shown[std::max<qsizetype>(current, 0)]->click();
        return true;
    }
    return Sheet::eventFilter(watched, event);
}
