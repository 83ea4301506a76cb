/*
 * Turns inline Markdown into HTML, shows it in labels and opens the links that are activated in
 * them. markdownToHtml() escapes the text, marks the placeholders, applies the span patterns and
 * fills in the values last. richLabel() sends a help page to openHelp() and other addresses to
 * openWithSystem(). The help opener is one setting for the whole program.
 */
#include "ui/controls/Markdown.h"

#include "core/application/Application.h"
#include "platform/help/Help.h"
#include "platform/workspace/OpenURL.h"
#include "ui/controls/Modifiers.h"

#include <QRegularExpression>

namespace {

std::function<void(const URL &)> &helpOpener() {
    static std::function<void(const URL &)> opener;
    return opener;
}

/// The start of Unicode's private use area.
constexpr char16_t firstStandIn = 0xe000;

Label *richLabel(const QString &html, TextStyle style, Tone tone) {
    auto *label = new Label({}, style, tone);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    if (html.contains("<a "))
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString &text) {
        if (const auto url = URL::parse(text))
            isHelpPage(*url) ? openHelp(*url) : openWithSystem(*url);
    });
    // A link takes its colour from the palette when the text is read.
    onEvent(label, QEvent::PaletteChange, label, [label] {
        // QLabel ignores a text equal to the one it holds, so it is cleared first to have the text
        // read again.
        const QString text = label->fullText();
        label->clear();
        label->setText(text);
    });
    return label;
}

// Escapes nothing itself: both arguments must be HTML already, or group references such as "\\2"
// when it serves as a replacement pattern.
QString anchor(const QString &address, const QString &title) {
    return "<a href=\"" + address + "\" style=\"text-decoration:none\">" + title + "</a>";
}

} // namespace

QString markdownToHtml(const QString &markdown, const QStringList &values) {
    // The order matters: if the double asterisks came before the triple ones, "***a***" would
    // become a bold "*a" with a stray asterisk after it.
    static const std::pair<QRegularExpression, QString> spans[] = {
        {QRegularExpression("`([^`]+)`"), "<code>\\1</code>"},
        {QRegularExpression(R"(\*\*\*(.+?)\*\*\*)"), "<b><i>\\1</i></b>"},
        {QRegularExpression(R"(\*\*(.+?)\*\*)"), "<b>\\1</b>"},
        {QRegularExpression(R"(\[([^\]]+)\]\(([^)\s]+)\))"), anchor("\\2", "\\1")},
    };
    // Each value gets a stand-in of its own, since a link's title and address change places.
    QString html = markdown.toHtmlEscaped();
    for (char16_t standIn = firstStandIn; html.contains("%@"); ++standIn)
        html.replace(html.indexOf("%@"), 2, QChar(standIn));
    // An asterisk inside a code span is no emphasis.
    QStringList pieces = html.split('`');
    // Odd pieces lie between backticks. The bound leaves out a last piece whose backtick has no
    // partner: "a `b" splits into two pieces, and neither is touched.
    for (qsizetype index = 1; index + 1 < pieces.size(); index += 2)
        pieces[index].replace('*', "&#42;");
    html = pieces.join('`');
    for (const auto &[pattern, replacement] : spans)
        html.replace(pattern, replacement);

    QString filled;
    for (const QChar character : html) {
        const int index = character.unicode() - firstStandIn;
        filled += index >= 0 && index < values.size() ? values[index].toHtmlEscaped() : character;
    }
    return "<span style='white-space:pre-wrap'>" + filled + "</span>";
}

Label *markdownLabel(const QString &markdown, const QStringList &values, TextStyle style, Tone tone) {
    return richLabel(markdownToHtml(markdown, values), style, tone)->wrapping();
}

Label *link(const QString &name, const QString &title, const URL &destination) {
    const QString html = anchor(destination.absoluteString().toHtmlEscaped(), title.toHtmlEscaped());
    return named(richLabel(html, TextStyle::body, Tone::primary), name, title);
}

void openWithSystem(const URL &url) {
    Workspace::openURL(url.absoluteString(), [](const Error &error) { Application::presentError(error); });
}

void openHelp(const URL &page) {
    if (helpOpener())
        helpOpener()(page);
    else
        openWithSystem(page);
}

// An empty function brings back opening through the system.
void setHelpOpener(std::function<void(const URL &)> opener) {
    helpOpener() = std::move(opener);
}
