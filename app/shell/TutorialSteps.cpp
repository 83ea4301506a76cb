/*
 * Builds the three setup pages, each as a new widget handed to the caller. The first puts switches
 * on the settings, the second offers a button until Nadrix is the default browser and then shows
 * the browsers instead, and the third words its text by the outcome. That outcome is read once,
 * while page 3 is built, so the page must not be built before the user has left page 2.
 */
#include "app/shell/TutorialSteps.h"

#include "app/routing/DefaultApplication.h"
#include "app/routing/Handlers.h"
#include "app/shell/Branding.h"
#include "platform/bundle/Bundle.h"
#include "platform/help/Help.h"
#include "platform/text/Localized.h"
#include "ui/apps/NadrixHandlerAppLabel.h"
#include "ui/form/Section.h"
#include "ui/sheet/SaveFailure.h"

#include <QSystemTrayIcon>

using namespace std::chrono_literals;

namespace {

// The click handler keeps `handler`, which must therefore outlive the page. Exceptions end here
// because Qt does not support letting them out of a slot; the failure is logged, and the button
// can be pressed again.
QWidget *makeDefaultButton(NadrixSchemeHandler *handler) {
    QPushButton *ask = button("makeDefault", localized("Make Nadrix as a default browser…"), [handler] {
        try {
            setAsDefault(*handler);
        } catch (const std::exception &error) {
            applicationLogger.error("failed to configure Nadrix as default browser. %{public}s", error);
        }
    });
    // The hint follows the translated text, so the extra room holds in each language: a hint of
    // 200 by 30 gives a minimum of 224 by 38.
    ask->setMinimumSize(ask->sizeHint() + QSize(24, 8));
    return vstack({centered(ask)});
}

// The rows come from the handler's applications as they are at this call; one added later does not
// appear until the page is built again.
QWidget *foundBrowsers(const NadrixSchemeHandler *handler) {
    QList<StackItem> rows;
    for (const NadrixHandlerApp *app : handler->apps()) {
        QWidget *row = card(new NadrixHandlerAppLabel(app), {10, 6, 10, 6});
        row->setFixedWidth(250);
        rows.append(centered(row));
    }
    return named(
        vstack(
            {(new Label(localized("We have added browsers we found installed on your Mac to the Nadrix"),
                        TextStyle::headline, Tone::secondary))
                 ->wrapping()
                 ->centered(),
             (new Label(
                  localized(
                      "You can change later in the settings how you want to use them, or add more browsers, or browser profiles yourself."),
                  TextStyle::callout, Tone::secondary))
                 ->wrapping()
                 ->centered(),
             expanding(scrolling(vstack(rows << flexibleSpace, 6, {0, 6, 0, 0})))},
            4),
        "foundBrowsers", localized("Browsers"));
}

void fillStep2(QWidget *page, NadrixSchemeHandler *handler) {
    QWidget *ask = makeDefaultButton(handler);
    QWidget *browsers = foundBrowsers(handler);
    layOut(page, Qt::Vertical, {ask, browsers});
    // Both parts are built up front, and their conditions are opposites, so one gives way to the
    // other when the default changes.
    showWhen(ask, {*handler, [handler] { return !isDefault(*handler); }});
    showWhen(browsers, {*handler, [handler] { return isDefault(*handler); }});

    // The default can also change outside Nadrix, and nothing announces that.
    auto *timer = new QTimer(page);
    // Asks once a second. The timer is a child of the page, so the polling ends when the page is
    // deleted.
    timer->callOnTimeout([handler] { refreshIsDefault(handler->context(), handler->objectID()); });
    timer->start(1s);
}

/// Says what page 2 achieved, asking the system.
QString setupOutcome() {
    if (!isDefaultBrowser()) {
        //: Closing page of the setup when Nadrix did not become the default browser.
        return localized(
            "Nadrix is not the default browser yet, so web links still open in another browser. To make it the default later, open Settings, choose Browsers and press Fix it. There you can also configure Nadrix for mail, tel links or to handle some file extensions.");
    }
    return localized(
        "Congratulations! We just configured Nadrix to handle web links! Now you can explore Settings and configure Nadrix for mail, tel links or to handle some file extensions.");
}

} // namespace

// The switches work on the settings themselves, so there is nothing to apply on Continue. The tray
// check and the icon are read once, as the page is built, and a later change does not alter the
// footnote.
QWidget *tutorialStep1View(ConfigurationManager &settings) {
    auto *switches = new Section;
    switches->toggle("startAtLogin", localized("Start at login"), settings.shouldLaunchAtLogin);
    switches->toggle("notificationsEnabled", localized("Enable notifications"), settings.notificationsEnabled)
        .help(localized("Nadrix can notify you if some other applications became default for configured actions"));
    // Many desktops show no tray at all, and there the icon would never turn up.
    QWidget *footnote =
        QSystemTrayIcon::isSystemTrayAvailable()
            ? hstack(
                  {new Label(
                       localized("After you close this Window you will be able to find Nadrix in status bar with icon"),
                       TextStyle::caption, Tone::secondary),
                   new IconView(menuBarImage(settings.menuBarIcon()))},
                  6)
            : new Label(localized("After you close this window, start Nadrix again to open its settings."),
                        TextStyle::caption, Tone::secondary);
    return vstack({flexibleSpace, hstack({switches}, 0, {50, 0, 50, 0}), flexibleSpace, centered(footnote)}, 12);
}

// A failure to load still returns the page, left without its content, so that the user can go on
// with the setup.
QWidget *tutorialStep2View(ObjectContext &objects) {
    auto *page = new QWidget;
    try {
        fillStep2(page, findOrCreate(objects, URLTypeScheme::browser));
    } catch (const std::exception &error) {
        // The report and the reason are captured by value, since `error` ends with the catch block
        // and the alert comes later, from the event loop. The page is the timer's context, so no
        // alert appears if the page is deleted first.
        const FailureReport report{applicationLogger, "failed to load browsers. %{public}s",
                                   //: Error alert in the onboarding tutorial when the browser list cannot be loaded.
                                   localized("Failed to load browsers")};
        // Once the page is in its window, which the alert belongs to.
        QTimer::singleShot(0, page,
                           [page, report, reason = Error(localizedDescription(error))] { report.show(page, reason); });
    }
    return page;
}

QWidget *tutorialStep3View(Property<bool> &openSettings) {
    // The blank lines between the parts make each a Markdown paragraph of its own.
    const QString text =
        QStringList{
            setupOutcome(),
            localized(
                "Nadrix is a very powerful tool, you will find across the settings views a lot of links to our tutorials."),
            localized(
                "If that is not enough, feel free to ask us any questions at [Nadrix Help](%@) or send me email to [%@](%@)")}
            .join("\n\n");
    // Keeps only what stands before the first dot: version 4.4.0 gives "Nadrix 4".
    const URL mail = supportMail("Nadrix " + Bundle::version().section('.', 0, 0));
    // The values fill the placeholders in order: the target of the help link, then the mail
    // address as visible text, then the full mail link as its target.
    Label *closing = markdownLabel(text, {helpPage().absoluteString(), mail.path(), mail.absoluteString()});
    return vstack(
        {expanding(scrolling(vstack({card(named(closing, "closingText", "Nadrix"), {16, 14, 16, 14}), flexibleSpace}))),
         centered(labeledToggle("openSettings", localized("Open Settings on Continue"), openSettings))});
}
