/*
 * Builds the Settings window as a row of checkable tab buttons over a stack of panes. The button
 * group holds the choice: a click, a keyboard step or the restore notice checks a button, and its
 * toggled signal builds the pane if needed and brings it to the front. The pane factories live as
 * long as the window, so the object context and the settings they refer to must outlive it.
 */
#include "app/shell/SettingsView.h"

#include "app/backups/BackupsSettingsView.h"
#include "app/handlers/files/FilesHandlerSettingsView.h"
#include "app/handlers/schemes/HTTPHandlerSettingsView.h"
#include "app/handlers/schemes/SchemesHandlerSettingsView.h"
#include "app/shell/AboutSettingsView.h"
#include "app/shell/GeneralSettingsView.h"
#include "platform/text/Localized.h"
#include "ui/sheet/Sheet.h"
#include "ui/theme/Alerts.h"

#include <QButtonGroup>
#include <QShortcut>
#include <QStackedWidget>

SettingsView::SettingsView(ObjectContext &objects, ConfigurationManager &settings)
    : m_tabBar(hstack({}, 4, {0, 8, 0, 8})), m_tabs(new QButtonGroup(this)), m_panes(new QStackedWidget) {
    setWindowTitle(localized("Nadrix Settings"));
    layOut(this, Qt::Vertical, {centered(m_tabBar), divider(), expanding(m_panes)}, 0);
    setFixedWidth(640);
    setMinimumHeight(fittedToScreen(*this, {640, 720}).height());
    resize(fittedToScreen(*this, {640, 800}));

    addTab("general", localized("General"), "gearshape", [&] { return new GeneralSettingsView(objects, settings); });
    addTab("browsers", localized("Browsers"), "globe", [&] { return new HTTPHandlerSettingsView(objects); });
    addTab("schemes", localized("Schemes"), "link", [&] { return new SchemesHandlerSettingsView(objects); });
    addTab("files", localized("Files"), "document", [&] { return new FilesHandlerSettingsView(objects); });
    addTab("backups", localized("Backups"), "internaldrive", [] { return new BackupsSettingsView; });
    addTab("about", localized("About"), "info.circle", [] { return new AboutSettingsView(interfaceLanguage()); });
    // Has to follow addTab, which connects the signal: this check is what builds and shows the
    // General pane.
    m_tabs->button(0)->setChecked(true);

    new QShortcut(QKeySequence::Close, this, this, &QWidget::close);
    // The tray's Quit, for a desktop without a tray.
    new QShortcut(QKeySequence("Ctrl+Q"), this, this, [] { QCoreApplication::exit(); });
    new QShortcut(QKeySequence::NextChild, this, this, [this] { stepTab(1); });
    // Under X11 the keys never match QKeySequence::PreviousChild.
    new QShortcut(QKeySequence("Ctrl+Shift+Tab"), this, this, [this] { stepTab(-1); });
}

void SettingsView::addTab(const QString &name, const QString &title, const QString &symbolName,
                          std::function<QWidget *()> makePane) {
    QToolButton *tab = plainButton("tab." + name, title, {}, symbolName);
    tab->setText(title);
    tab->setCheckable(true);
    tab->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tab->setIconSize({20, 20});
    tab->setMinimumSize(76, 52);
    m_tabBar->layout()->addWidget(tab);
    // Ids run from 0 in the order of adding, since the size is read before the button joins.
    // stepTab relies on ids without gaps.
    m_tabs->addButton(tab, int(m_tabs->buttons().size()));

    connect(tab, &QToolButton::toggled, this,
            [this, makePane = std::move(makePane), pane = QPointer<QWidget>()](bool isChosen) mutable {
                if (!isChosen)
                    return;
                // `pane` lives in the lambda between calls, so choosing the tab again reuses the
                // widget. If makePane throws, `pane` stays null, the earlier pane stays in view,
                // and the next choice of the tab tries again.
                if (!pane && !alertOnFailure(this, [&] { m_panes->addWidget(pane = makePane()); }))
                    return;
                m_panes->setCurrentWidget(pane);
            });
}

void SettingsView::showRestoredBackup() {
    // The name must match the one that the constructor passes to addTab.
    findChild<QAbstractButton *>("tab.backups")->setChecked(true);
    //: Alert after Nadrix restarted itself to put a restored backup in place.
    showNotice(this, localized("The backup is restored."),
               localized("Nadrix restarted to finish the restore, and now uses the backup's rules, applications and "
                         "history."));
}

void SettingsView::stepTab(int step) {
    const int count = int(m_tabs->buttons().size());
    // Adding `count` keeps the sum from going negative, so steps wrap both ways: with six tabs,
    // back from 0 is (0 - 1 + 6) % 6 = 5, and on from 5 is (5 + 1 + 6) % 6 = 0.
    QAbstractButton *tab = m_tabs->button((m_tabs->checkedId() + step + count) % count);
    tab->setChecked(true);
    tab->setFocus(Qt::ShortcutFocusReason);
}
