/*
 * Builds a small form for a profile's name and location, and stores the profile through
 * PlindorApp. The two text states drive both the Add button and the check before saving. Success
 * calls the callback and closes the window, while failure keeps it open and shows the reason below
 * the fields. The browser's identifier decides whether the location is a full path or a folder
 * name.
 */
#include "app/applications/ManualBrowserProfileAddView.h"

#include "app/profiles/PlindorApp.h"
#include "core/catalogue/KnownBundles.h"
#include "platform/text/Error.h"
#include "platform/text/Localized.h"
#include "ui/form/Section.h"

#include <QDir>
#include <QFormLayout>

namespace {

struct LocationTexts {
    QString title, prompt, help;
};

LocationTexts locationTexts(const QString &bundleIdentifier) {
    if (KnownBundles::isFirefox(bundleIdentifier)) {
        return {
            localized("Path"), localized("/Users/…/Profiles/xxxx.default"),
            localized("Full path to the profile folder. In Firefox, open about:profiles and copy “Root Directory”.")};
    }
    return {localized("Folder"), "Default",
            localized("Profile folder name inside the browser's data folder, e.g. “Default” or “Profile 1”.")};
}

// Dropping one character keeps the slash, so "~/a" becomes the home path plus "/a". A form such as
// "~other/a" stays as typed.
QString expandingTilde(const QString &path) {
    return path == "~" || path.startsWith("~/") ? QDir::homePath() + path.mid(1) : path;
}

} // namespace

ManualBrowserProfileAddView::ManualBrowserProfileAddView(QString bundleIdentifier,
                                                         std::function<void(const BrowserProfile &)> onAdded)
    : m_bundleIdentifier(std::move(bundleIdentifier)),
      m_onAdded(std::move(onAdded)),
      m_failure((new Label({}, TextStyle::callout, Tone::error))->wrapping()) {
    const LocationTexts location = locationTexts(m_bundleIdentifier);
    // The layout sits on a widget of its own, which is handed on below through parentWidget().
    auto *fields = new QFormLayout(new QWidget);
    fields->setContentsMargins({});
    for (QLineEdit *field : {textField("profileName", localized("Name"), m_name, localized("Display name")),
                             textField("profileLocation", location.title, m_location, location.prompt)}) {
        fields->addRow(field->accessibleName(), field);
        connect(field, &QLineEdit::returnPressed, this, &ManualBrowserProfileAddView::addProfile);
    }
    QPushButton *add = button("addProfile", localized("Add"), [this] { addProfile(); });
    add->setDefault(true);
    // The condition reads both fields, so a change in either must evaluate it again.
    for (const State<QString> *text : {&m_name, &m_location})
        enableWhen(add, {*text, [this] { return canAdd(); }});

    layOut(this, Qt::Vertical,
           {new Label(localized("Add Profile Manually"), TextStyle::headline), fields->parentWidget(),
            (new Label(location.help, TextStyle::caption, Tone::secondary))->wrapping(), m_failure,
            hstack({flexibleSpace, button("cancelProfile", localized("Cancel"), [this] { window()->close(); }), add})});
    m_failure->hide();
    setFixedWidth(340);
}

bool ManualBrowserProfileAddView::canAdd() const {
    return !m_name().trimmed().isEmpty() && !m_location().trimmed().isEmpty();
}

void ManualBrowserProfileAddView::addProfile() {
    // Return in a field leads here without passing the button, so its disabled state does not
    // guard this path.
    if (!canAdd())
        return;
    const QString location = m_location().trimmed();
    // The tilde is expanded for Firefox alone, where the location is a path. Elsewhere "~" would
    // be part of a folder name.
    const BrowserProfile profile{.name = m_name().trimmed(),
                                 .folder =
                                     KnownBundles::isFirefox(m_bundleIdentifier) ? expandingTilde(location) : location,
                                 .manual = true};
    try {
        PlindorApp::addManualProfile(profile, m_bundleIdentifier);
    } catch (const std::exception &error) {
        // An alert would close the popover, and lose what was typed.
        m_failure->setText(localizedDescription(error));
        m_failure->show();
        // The label was hidden when the window got its size, so the window must grow to fit the
        // message.
        return window()->adjustSize();
    }
    // Reached only once the profile is stored, so the callback never hears of one that failed.
    m_onAdded(profile);
    window()->close();
}
