/*
 * Offers the installed applications in a searchable list, sorted by name, and hands the chosen
 * paths to a callback. The constructor collects the candidates once, and matchingCandidates()
 * narrows them to the search text. Both pickSelected() and browse() fill m_paths before they call
 * accept(), because the handler of accepted() reads the result from there.
 */
#include "ui/sheet/ApplicationPicker.h"

#include "platform/bundle/Bundle.h"
#include "platform/log/Logger.h"
#include "platform/text/Collation.h"
#include "platform/text/Localized.h"
#include "platform/workspace/DesktopEntry.h"
#include "platform/workspace/Icons.h"
#include "ui/sheet/FilePanels.h"
#include "ui/theme/Alerts.h"

ApplicationPicker::ApplicationPicker(QWidget *parent, const Picked &picked)
    : Sheet(parent, "applicationPicker", localized("Choose Application"), {420, 520}) {
    // Hidden entries and this program's own are left out. The prefix test also covers companions,
    // whose identifiers runCompanion() forms from the bundle's, a dot and a name.
    for (const DesktopEntry &entry : DesktopEntry::all()) {
        if (entry.isVisible() && !entry.identifier().startsWith(Bundle::identifier()))
            m_candidates.append({entry.path(), entry.name(), Icons::forApplication(entry.path())});
    }
    m_candidates = sortedByName(m_candidates, &Candidate::name);

    QLineEdit *search = searchField("search", localized("Search"), m_search);
    // Opening a row ignores the row passed in and takes the whole selection, just as the Choose
    // button does.
    m_list = new ListEditor<Candidate>(
        m_search,
        {
            .name = "installedApplications",
            .title = localized("Applications"),
            .emptyText = localized("No applications found"),
            .items = [this] { return matchingCandidates(); },
            .describe =
                [](const Candidate &app) { return ListItem{.title = app.name, .icon = app.icon, .help = app.path}; },
            .edit = [this](const Candidate &) { pickSelected(); },
            .menu = [](QMenu &, const QList<Candidate> &) {},
            .visibleRows = 0,
        });
    setContent(vstack({search, expanding(card(m_list, {1, 1, 1, 1}))}, 12, {20, 18, 20, 18}));

    addToBar(button("other", localized("Other…"), [this] { browse(); }));
    addCancel();
    QPushButton *choose = addConfirm(localized("Choose"), [this] { pickSelected(); });
    choose->setEnabled(false);
    connect(&m_list->list(), &ItemList::selectedRowsChanged, choose,
            [=, this] { choose->setEnabled(!m_list->selection().isEmpty()); });
    // Typing a name and pressing Return is enough.
    connect(&m_search, &Observable::changed, this, [this] { m_list->select(m_list->items().mid(0, 1)); });
    // The handler holds a copy of `picked`, since the constructor's reference may be gone when the
    // sheet closes.
    connect(this, &QDialog::accepted, parent, [=, this] { alertOnFailure(parent, [&] { picked(m_paths); }); });
}

// Filters a copy, so clearing the search brings back all candidates, still in sorted order. Case
// and outer spaces do not count: "edit " finds "Text Editor".
QList<ApplicationPicker::Candidate> ApplicationPicker::matchingCandidates() const {
    QList<Candidate> matching = m_candidates;
    matching.removeIf(
        [this](const Candidate &app) { return !app.name.contains(m_search().trimmed(), Qt::CaseInsensitive); });
    return matching;
}

void ApplicationPicker::pickSelected() {
    for (const Candidate &app : m_list->selection())
        m_paths.append(app.path);
    accept();
}

void ApplicationPicker::browse() {
    const FilePanel panel{
        .mode = FilePanel::Mode::openFiles, .title = windowTitle(), .path = "/usr/share/applications"};
    // Nothing is stored until each path has passed: one bad file among three leaves m_paths as it
    // was and the sheet open.
    showFilePanel(this, panel, [this](const QStringList &paths) {
        for (const QString &path : paths) {
            if (DesktopEntry::fromPath(path) || QFileInfo(path).isExecutable())
                continue;
            const QString reason = localized("%@ is not an application.", path);
            applicationLogger.error("failed to get result from browsing applications. %{public}s", reason);
            //: Error alert when the applications picked in the file browser cannot be read
            return showAlert(this, localized("Failed to get selected applications."), reason);
        }
        m_paths = paths;
        accept();
    });
}
