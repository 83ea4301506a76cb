/*
 * Builds the program's message boxes and shows them without waiting for an answer, so callers
 * continue at once and choices come back as callbacks. Each box is made by makeAlert() and gets
 * its buttons from addButton(). alertOnFailure() turns an exception into such a box, and
 * installAlertPresenter() does so for alerts that the application object requests.
 */
#include "ui/theme/Alerts.h"

#include "core/application/Application.h"
#include "platform/text/Localized.h"
#include "ui/theme/PlainText.h"
#include "ui/theme/Symbols.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

/// A script's output can be endless, and the button must stay on the screen.
QString shortened(const QString &text) {
    // Keeps at most 20 lines and then at most 1500 characters. A text of 25 short lines loses five
    // and gains the ellipsis; one of exactly 20 is returned unchanged.
    const QString shown = text.section('\n', 0, 19).left(1500);
    return shown.size() < text.size() ? shown + "…" : text;
}

QMessageBox *makeAlert(QWidget *parent, const QString &title, const QString &informativeText,
                       const char *symbolName = "exclamationmark.triangle.fill", Tone tone = Tone::warning) {
    auto *alert = new QMessageBox(parent ? parent->window() : nullptr);
    alert->setObjectName("alert");
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowTitle("Nadrix");
    // With a parent, the alert blocks that window alone; without one, it blocks nothing.
    alert->setWindowModality(parent ? Qt::WindowModal : Qt::NonModal);
    alert->setIconPixmap(symbol(symbolName, tone).pixmap({36, 36}, alert->devicePixelRatio()));
    alert->setText(shortened(title));
    // Must come before the labels are looked up below: the box creates its informative label only
    // once it has such a text.
    alert->setInformativeText(shortened(informativeText));
    // The box's own setting leaves out the informative text.
    for (QLabel *label : alert->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    if (auto *heading = alert->findChild<QLabel *>("qt_msgbox_label"); heading && !informativeText.isEmpty())
        heading->setFont(Theme::font(TextStyle::headline));
    // The box wraps this text as narrow as its longest word, which breaks a link into a column of pieces.
    if (auto *informative = alert->findChild<QLabel *>("qt_msgbox_informativelabel")) {
        // Applies the style's font first, as the widths below are measured with it.
        informative->ensurePolished();
        int widest = 0;
        for (const QString &line : informative->text().split('\n'))
            widest = std::max(widest, informative->fontMetrics().horizontalAdvance(line) + 1);
        // The widest line sets the width, up to 64 average characters. At 8 pixels a character, a
        // line of 300 pixels gives 301, and a link of 900 is held to 512.
        informative->setMinimumWidth(std::min(widest, 64 * informative->fontMetrics().averageCharWidth()));
    }
    return alert;
}

QPushButton *addButton(QMessageBox *alert, const char *name, const QString &title, QMessageBox::ButtonRole role) {
    QPushButton *button = alert->addButton(plainTitle(title), role);
    button->setObjectName(name);
    button->setAccessibleName(title);
    return button;
}

} // namespace

void showAlert(QWidget *parent, const QString &title, const QString &informativeText) {
    QMessageBox *alert = makeAlert(parent, title, informativeText);
    alert->setDefaultButton(addButton(alert, "ok", localized("OK"), QMessageBox::AcceptRole));
    alert->show();
}

void showNotice(QWidget *parent, const QString &title, const QString &informativeText) {
    QMessageBox *alert = makeAlert(parent, title, informativeText, "info.circle", Tone::accent);
    alert->setDefaultButton(addButton(alert, "ok", localized("OK"), QMessageBox::AcceptRole));
    alert->show();
}

void showErrorAlert(QWidget *parent, const std::exception &error) {
    showAlert(parent, localizedDescription(error));
}

void askToConfirm(QWidget *parent, const QString &title, const QString &informativeText, const QString &actionTitle,
                  const std::function<void()> &action) {
    askToChoose(parent, title, informativeText, {{"confirm", actionTitle, action}});
}

void askToChoose(QWidget *parent, const QString &title, const QString &informativeText,
                 const QList<AlertChoice> &choices, const char *defaultChoice) {
    QMessageBox *alert = makeAlert(parent, title, informativeText);
    QPushButton *preferred = nullptr;
    for (const AlertChoice &choice : choices) {
        QPushButton *button = addButton(alert, choice.name, choice.title, QMessageBox::AcceptRole);
        // Queued, so that the action runs after the click has closed the box and can open a dialog
        // of its own. If the parent is destroyed before then, the action is dropped.
        QObject::connect(button, &QPushButton::clicked, parent ? static_cast<QObject *>(parent) : qApp, choice.action,
                         Qt::QueuedConnection);
        if (defaultChoice && qstrcmp(choice.name, defaultChoice) == 0)
            preferred = button;
    }
    // No action is connected here, and as the one button with the reject role it also answers
    // Escape. It is the default too when `defaultChoice` is null or matches no choice.
    QPushButton *cancel = addButton(alert, "cancel", localized("Cancel"), QMessageBox::RejectRole);
    alert->setDefaultButton(preferred ? preferred : cancel);
    alert->show();
}

bool alertOnFailure(QWidget *parent, const std::function<void()> &action) {
    // The action may delete the parent. The pointer is then null, and the alert appears without an
    // owner instead of reaching for a dead widget.
    const QPointer<QWidget> owner = parent;
    try {
        action();
        return true;
    } catch (const std::exception &error) {
        showErrorAlert(owner, error);
        return false;
    }
}

// Needs the QApplication to exist, since qApp is the receiver. These alerts belong to no window,
// hence the null parent.
void installAlertPresenter() {
    QObject::connect(&Application::instanse(), &Application::alertRequested, qApp,
                     [](const QString &title, const QString &text) { showAlert(nullptr, title, text); });
}
