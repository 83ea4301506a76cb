/*
 * Ties a browser entry to the default window, one profile or a private window by writing straight
 * to the entry's fields. The mode is not stored by itself but worked out from two flags, while the
 * picker works with positions in m_profiles. loadProfiles() therefore has to rebuild that list and
 * the picker's choices together, and it runs at the start, after a successful refresh and after a
 * manual addition.
 */
#include "app/applications/HandlerApplicationBrowserProfileEditView.h"

#include "app/applications/ManualBrowserProfileAddView.h"
#include "app/applications/NewApplications.h"
#include "app/applications/ProfileRefresh.h"
#include "app/profiles/PlindorApp.h"
#include "platform/text/Localized.h"
#include "ui/apps/AppIconArtwork.h"
#include "ui/controls/Popover.h"

// selection() is called while the members are still being initialised and dereferences m_app, so
// m_app has to stay declared before m_picker.
HandlerApplicationBrowserProfileEditView::HandlerApplicationBrowserProfileEditView(NadrixHandlerApp *app)
    : Section(localized("Browser Profiles and %@ Mode", app->browserPrivateDisplayName())),
      m_app(app),
      m_picker(::popUp("profile", localized("Profile"), {selection(), {}})) {
    const Binding<Mode> chosenMode(
        *app, [this] { return mode(); }, [this](Mode mode) { applyMode(mode); });
    segments("mode", localized("Mode"),
             {chosenMode,
              {//: Browser profile mode picker: open in the browser without choosing a profile
               {Mode::standard, {localized("Default")}},
               {Mode::profile, {localized("Profile")}},
               {Mode::privateWindow, {app->browserPrivateDisplayName()}}}});

    // Safari gets the profile row only in profile mode; other browsers keep it for private windows
    // too.
    const auto takesProfile = [this] {
        return mode() == Mode::profile || (mode() == Mode::privateWindow && !m_app->isSafari());
    };
    m_picker->setFixedWidth(240);
    row(localized("Profile"), hstack({refreshButton(), m_picker, app->isSafari() ? nullptr : addButton()}, 4))
        .shownWhen({*app, takesProfile});
    loadProfiles();
}

// The private flag is tested first, so an entry with both flags set counts as a private window.
HandlerApplicationBrowserProfileEditView::Mode HandlerApplicationBrowserProfileEditView::mode() const {
    return m_app->browserProfilePrivate() ? Mode::privateWindow
           : m_app->browserUseProfiles()  ? Mode::profile
                                          : Mode::standard;
}

// Both flags are written on each choice, so choosing one mode clears the other and Default clears
// both.
void HandlerApplicationBrowserProfileEditView::applyMode(Mode mode) {
    m_app->browserUseProfiles = mode == Mode::profile;
    m_app->browserProfilePrivate = mode == Mode::privateWindow;
}

Binding<int> HandlerApplicationBrowserProfileEditView::selection() {
    const auto position = [this] {
        const auto current = std::ranges::find_if(
            m_profiles, [this](const BrowserProfile &profile) { return isCurrentProfile(profile); });
        return current == m_profiles.end() ? -1 : int(current - m_profiles.begin());
    };
    // The setter uses the position as an index without a check, so -1 must never be passed to it.
    return {*m_app, position, [this](int chosen) { storeProfile(*m_app, m_profiles[chosen]); }};
}

// A profile without an index is matched by folder. One with an index is matched by name, or by
// number while no name is stored: with an empty name and number 2, the profile with index 2 is
// current.
bool HandlerApplicationBrowserProfileEditView::isCurrentProfile(const BrowserProfile &profile) const {
    const QString &stored = m_app->browserProfileName();
    if (!profile.index)
        return profile.folder == stored;
    return stored.isEmpty() ? *profile.index == m_app->browserProfileNumber() : profile.name == stored;
}

void HandlerApplicationBrowserProfileEditView::loadProfiles() {
    m_profiles = browserProfiles(*m_app);
    // If no profiles are listed but the entry has one stored, that one becomes the only choice, so
    // the picker still shows it instead of appearing empty.
    if (const QString stored = m_app->browserProfileName(); m_profiles.isEmpty() && !stored.isEmpty()) {
        const QString shown = m_app->browserProfileDisplayName();
        m_profiles.append({.name = shown.isEmpty() || m_app->isSafari() ? stored : shown,
                           .image = m_app->browserProfileIcon(),
                           .folder = stored});
    }

    Choices::List<int> choices;
    for (const BrowserProfile &profile : std::as_const(m_profiles))
        choices.append({int(choices.size()), {profile.name, iconOf(profile.image)}});
    setChoices(m_picker, {selection(), choices});
    m_picker->setPlaceholderText(choices.isEmpty() ? localized("Refresh to find profiles") : localized("Choose…"));

    // The entry follows a profile that was renamed in the browser.
    if (const int current = selection().get(); current >= 0)
        selection().set(current);
}

QWidget *HandlerApplicationBrowserProfileEditView::refreshButton() {
    QToolButton *control = symbolButton(
        "refreshProfiles", localized("Refresh profiles"), [this] { startTask(refresh()); }, refreshSymbol);
    spinWhile(control, m_syncingProfiles);
    return control;
}

Task<> HandlerApplicationBrowserProfileEditView::refresh() {
    const QPointer self(this);
    // This flag spins the refresh button. It is cleared after a failed refresh too, but the list
    // is reloaded only after a successful one.
    m_syncingProfiles = true;
    const bool isRefreshed = co_await refreshProfiles(this, m_app->bundleIdentifier(), m_app->path());
    if (isRefreshed)
        loadProfiles();
    if (self)
        m_syncingProfiles = false;
}

QWidget *HandlerApplicationBrowserProfileEditView::addButton() {
    const auto profileAdded = [this](const BrowserProfile &profile) {
        // Stored before the reload, because loadProfiles() picks the current row by what the entry
        // holds.
        storeProfile(*m_app, profile);
        loadProfiles();
    };
    QToolButton *control = symbolButton("addManualProfile", localized("Add a profile manually"), {}, "plus");
    connect(control, &QToolButton::clicked, this, [=, this] {
        showPopover(control, new ManualBrowserProfileAddView(m_app->bundleIdentifier(), profileAdded));
    });
    return control;
}
