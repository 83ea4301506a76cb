/*
 * Builds the menu of the status icon and carries out its commands. The fixed items are added once,
 * while the history is emptied and filled again whenever the menu or its submenu is about to open.
 * An event filter on both menus answers their shortcuts. Links from the clipboard go to the
 * callback given to the constructor, but a history entry is opened through the system. The
 * settings are captured by reference and must outlive the menu.
 */
#include "app/shell/MenuBarExtraView.h"

#include "app/profiles/PlindorApp.h"
#include "app/shell/Branding.h"
#include "app/shell/CheckForUpdates.h"
#include "core/application/Application.h"
#include "platform/bundle/Bundle.h"
#include "platform/help/Help.h"
#include "platform/log/Logger.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/text/Localized.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/Markdown.h"
#include "ui/theme/PlainText.h"
#include "ui/theme/Symbols.h"
#include "ui/windows/Windows.h"

#include <QTextBoundaryFinder>

namespace {

// Counts the items fetched; those without a URL are skipped, so fewer may be listed.
constexpr int historyLimit = 40;
constexpr int longestTitle = 100;

/// Counts characters as the user sees them.
QString shortened(const QString &text) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (int count = 0; count < longestTitle; ++count)
        characters.toNextBoundary();
    // The position is -1 if the text ran out before 100 characters, and equals the size if it has
    // exactly 100; both return it whole. With 101 characters the first 100 remain, followed by the
    // ellipsis. An emoji made of several code points counts once and is not cut apart.
    const qsizetype end = characters.position();
    return end < 0 || end == text.size() ? text : text.left(end) + "…";
}

void addCommand(QMenu &menu, const QString &title, const QString &symbolName, Qt::Key key, const Action &action) {
    QAction *item = addItem(menu, title, action, symbol(symbolName));
    item->setShortcut(Qt::CTRL | key);
    // Qt may hide shortcuts in context menus, depending on the platform; this shows them
    // regardless.
    item->setShortcutVisibleInContextMenu(true);
}

} // namespace

MenuBarExtraView::MenuBarExtraView(const HistoryStore &history, const ConfigurationManager &settings, OpenURLs openURLs,
                                   SchemeTest isOpenable)
    : m_history(history), m_openURLs(std::move(openURLs)), m_isOpenable(std::move(isOpenable)) {
    setObjectName("menuBarMenu");
    addCaption(*this, "Nadrix");
    addCaption(*this, Bundle::version() + ' ' + buildDetails());
    addSeparator();
    // There is no parent for the alert, as the menu closes when the item is chosen.
    addItem(
        *this, checkForUpdatesTitle(), [] { checkForUpdates(nullptr, updaterController()); },
        symbol("square.and.arrow.down"))
        ->setEnabled(updaterController().canCheckForUpdates());
    addSeparator();
    addCommand(*this, localized("Settings…"), "gearshape", Qt::Key_S, [] { openWindow(WindowID::settings); });
    addSeparator();
    addCommand(*this, localized("Open from clipboard"), "clipboard", Qt::Key_C, [this] { openFromClipboard(); });
    addSeparator();

    QMenu *recent = &addSubmenu(*this, localized("History"), symbol("clock"));
    // An open submenu receives the keys itself, so it needs the filter as well.
    for (QMenu *keys : {static_cast<QMenu *>(this), recent})
        keys->installEventFilter(this);
    QAction *recentSeparator = addSeparator();
    // Filled once here too, so the submenu has its entries before it first opens.
    fillHistory(*recent);
    // Read when it is about to be seen, so that routing a link costs the menu nothing.
    for (QMenu *opening : {static_cast<QMenu *>(this), recent})
        connect(opening, &QMenu::aboutToShow, recent, [this, recent] { fillHistory(*recent); });
    // The separator goes with the submenu, or two would be left next to each other when no history
    // is kept.
    settings.storeHistoryLogPeriod.observe(this, [recent, recentSeparator, &settings] {
        for (QAction *item : {recent->menuAction(), recentSeparator})
            item->setVisible(settings.storeHistoryLogPeriod() != StoreHistoryPeriod::never);
    });

    addCommand(*this, localized("Plindor…"), "list.triangle", Qt::Key_L, PlindorApp::launch);
    addSeparator();
    addCommand(*this, localized("Help and support…"), "questionmark.circle", Qt::Key_I, [] { openHelp(helpPage()); });
    addCommand(*this, localized("Release notes…"), "info.square", Qt::Key_R,
               [] { openWindow(WindowID::releaseNotes); });
    addSeparator();
    addCommand(*this, localized("Quit"), "xmark.app", Qt::Key_Q, [] { QCoreApplication::exit(); });
}

bool MenuBarExtraView::eventFilter(QObject *watched, QEvent *event) {
    // Qt fires no shortcut inside a menu that belongs to no window, so the open menu answers its keys itself.
    if (event->type() != QEvent::KeyPress)
        return QMenu::eventFilter(watched, event);
    const QKeySequence keys(static_cast<QKeyEvent *>(event)->keyCombination());
    // The cast relies on the filter being installed on menus only. Just the items of the menu that
    // got the key are searched, so Ctrl+H works in the history submenu and not in the main menu.
    for (QAction *item : static_cast<QMenu *>(watched)->actions()) {
        if (item->isVisible() && item->isEnabled() && item->shortcut() == keys) {
            // Submenu and menu can both be open, and each pass closes the topmost one. This comes
            // before the trigger, so that a window or alert opened by the action does not meet a
            // menu still holding the input.
            while (QWidget *open = QApplication::activePopupWidget())
                open->close();
            item->trigger();
            return true;
        }
    }
    return QMenu::eventFilter(watched, event);
}

void MenuBarExtraView::fillHistory(QMenu &menu) const {
    clearMenu(menu);
    addCommand(menu, localized("History…"), "macwindow", Qt::Key_H, [] { openWindow(WindowID::history); });
    try {
        // Empty at first, so that the first entry gets a heading whatever its day.
        std::optional<QString> day;
        for (const HistoryItemPtr &item : m_history.newest(historyLimit)) {
            if (!item->url())
                continue;
            // Stores the new day and compares the one before it. For two entries of one day
            // followed by one of another, headings come before the first and the third. This needs
            // the entries of a day to follow one another.
            if (std::exchange(day, item->day()) != item->day()) {
                menu.addSeparator();
                addCaption(menu, item->day());
            }
            // Copied, because the action runs long after the loop.
            const URL url = *item->url();
            const QString text = url.displayString();
            addItem(
                menu, shortened(text), [url] { openWithSystem(url); }, symbol(item->isFile() ? "doc" : "link"))
                ->setToolTip(plainToolTip(text));
        }
    } catch (const std::exception &error) {
        // A failed fetch is only logged, and the menu stays usable with the command at its top and
        // whatever was added before.
        applicationLogger.error("failed to fetch the recent history. %{public}s", error);
    }
}

void MenuBarExtraView::openFromClipboard() const {
    // The test from the constructor goes along, so that the reader can judge which URLs count.
    const QList<URL> urls = Pasteboard::readURLs(Pasteboard::Kind::general, m_isOpenable);
    if (urls.isEmpty()) {
        //: Error alert after choosing Open from clipboard when the clipboard has no links.
        throw ApplicationError::internalError(localized("No URLs found in clipboard"));
    }
    // Reached only with at least one URL, as an empty list has thrown above.
    m_openURLs(urls);
}
