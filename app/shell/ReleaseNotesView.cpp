/*
 * Builds the release notes window from a fixed array in this file: each entry becomes a card with
 * its title, date and Markdown notes, and the cards are stacked in a scrolling column under a
 * header. Nothing is loaded or stored, so a new release needs only a new array entry.
 */
#include "app/shell/ReleaseNotesView.h"

#include "app/shell/Branding.h"
#include "platform/text/Localized.h"
#include "ui/sheet/Sheet.h"

#include <QShortcut>

namespace {

// Cards appear in array order, so a newer release goes above the older ones. `date` has to be ISO
// text, yyyy-MM-dd, because another form parses to an invalid date and shows as empty text.
constexpr struct ReleaseNote {
    const char *title;
    const char *date;
    const char *notes;
} releaseNotes[] = {
    {"Nadrix 4.4.0", "2026-12-29",
     "***The first version.***\n"
     "- Opens every link and file in the right application, browser profile or private window, or shows a **chooser** at the pointer.\n"
     "- **Rules** on domains, paths, the sending application, held keys, the origin and the focus hint.\n"
     "- **Scripts** in JavaScript that clean up and rewrite links, and `zsh` scripts as applications.\n"
     "- Resolves **shortened links** before routing them.\n"
     "- A searchable **history**, and **backups** of it and of the configuration.\n"
     "- A browser picker, two desktop widgets, a host for browser extensions, and the `nadrix` command."},
};

QWidget *noteCard(const ReleaseNote &note) {
    const QLocale locale;
    // Takes the weekday out of the locale's long format: "dddd, MMMM d, yyyy" becomes "MMMM d,
    // yyyy".
    const QString date = locale.toString(QDate::fromString(note.date, Qt::ISODate),
                                         locale.dateFormat().remove(QRegularExpression("dddd,? ?")));
    QWidget *heading = hstack({new Label(note.title, TextStyle::headline),
                               new Label(date, TextStyle::headline, Tone::secondary), flexibleSpace});
    return card(vstack({heading, markdownLabel(note.notes)->selectable()}), {16, 14, 16, 16});
}

} // namespace

ReleaseNotesView::ReleaseNotesView() {
    setWindowTitle(localized("Nadrix Release notes"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(fittedToScreen(*this, {560, 420}));

    QList<StackItem> cards;
    for (const ReleaseNote &note : releaseNotes)
        cards.append(noteCard(note));
    QWidget *header = hstack({new IconView(appIcon(), 32), new Label(localized("New in Nadrix"), TextStyle::title)}, 12,
                             {0, 16, 0, 16});
    // The trailing space takes up spare height, so that a few short cards stay at the top.
    QWidget *column = scrolling(vstack(cards << flexibleSpace, 12, {20, 20, 20, 20}));
    layOut(this, Qt::Vertical, {centered(header), divider(), expanding(column)}, 0);
    // For the arrow keys.
    column->setFocus();
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
}
