/*
 * Offers to turn one choice into a standing rule. The constructor adds an item for each domain of
 * the first link and one for the sending application, and choosing an item stores the rule and
 * opens the request. A title is cut into runs of different fonts, which paintEvent() draws over
 * what QMenu has painted. appliesTo() must hold before a menu is made, since the constructor reads
 * the first link unchecked.
 */
#include "app/chooser/RuleMenu.h"

#include "app/store/PersistentService.h"
#include "platform/text/Localized.h"
#include "platform/url/Host.h"
#include "ui/theme/PlainText.h"
#include "ui/theme/Theme.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace {

// These hold the places of the two values, which come from outside and must never be read as markup.
const QString subjectMark = "\uE000";
const QString nameMark = "\uE001";

constexpr int textMargin = 14;
constexpr int widestValue = 380;

} // namespace

bool RuleMenu::appliesTo(const AppSelectionViewModel &selection) {
    if (selection.urls().isEmpty())
        return false;
    const URL &link = selection.urls().first();
    // The prefix covers http and https. A link without a domain to offer still gets a menu when
    // its sender is known.
    return link.scheme().startsWith("http") &&
           (!AppSelectionViewModel::ruleDomains(link).isEmpty() || selection.openContext()->sourceApp.path);
}

RuleMenu::RuleMenu(AppSelectionPtr selection, NadrixHandlerApp *app, QWidget *parent)
    : QMenu(parent), m_selection(std::move(selection)), m_app(app) {
    setObjectName("ruleMenu");
    for (const QString &domain : AppSelectionViewModel::ruleDomains(m_selection->urls().first())) {
        //: Chooser menu item; a domain, then the name of an application.
        addItem(localized("Always open domain ***`%@`*** with **`%@`**", subjectMark, nameMark), domain, {});
    }
    if (const auto &source = m_selection->openContext()->sourceApp.path) {
        addSeparator();
        //: Chooser menu item; the path of the application that sent the link, then the name of an application.
        addItem(localized("Always open from ***`%@`*** with **`%@`**", subjectMark, nameMark), {}, source);
    }
}

QList<RuleMenu::Run> RuleMenu::runsOf(QString title, const QString &subject) const {
    QFont nameFont = Theme::font(TextStyle::monospaced);
    nameFont.setBold(true);
    QFont subjectFont = nameFont;
    subjectFont.setItalic(true);
    const auto value = [](const QString &text, const QFont &font) {
        // simplified() turns line breaks into spaces, which keeps the value on one line. Cutting
        // in the middle leaves both ends of a long path readable.
        return Run{QFontMetrics(font).elidedText(text.simplified(), Qt::ElideMiddle, widestValue), font};
    };

    QList<Run> runs;
    // The first title splits into five pieces: text, subject, text, name and an empty rest that
    // paints nothing. The values are put in after the split, so a backtick or an asterisk in a
    // name survives, and a translation may swap their order.
    for (const QString &piece : title.remove('*').split('`')) {
        if (piece == subjectMark)
            runs.append(value(subject, subjectFont));
        else if (piece == nameMark)
            runs.append(value(m_app->displayName(), nameFont));
        else
            runs.append({piece, font()});
    }
    return runs;
}

void RuleMenu::addItem(const QString &title, const std::optional<QString> &domain,
                       const std::optional<QString> &source) {
    // One of the two must be set: without a domain, the source is read unchecked.
    const QList<Run> runs = runsOf(title, domain ? displayedHost(*domain) : *source);
    QString text;
    int width = 2 * textMargin;
    for (const Run &run : runs) {
        text += run.text;
        width += QFontMetrics(run.font).horizontalAdvance(run.text);
    }
    // The minimum only grows, so the widest title decides it.
    setMinimumWidth(std::max(minimumWidth(), width + 2 * style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this)));

    // The lambda holds copies, because it runs long after the arguments are gone.
    const QAction *action = addAction(plainTitle(text), this, [this, domain, source] {
        // An exception must not leave a slot and enter Qt's event loop.
        try {
            m_selection->createRuleAndOpen(domain, source, m_app);
        } catch (const std::exception &error) {
            PersistentService::logger.error("failed to create a rule. %{public}s", error);
        }
    });
    m_titles.insert(action, runs);
}

void RuleMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const {
    QMenu::initStyleOption(option, action);
    // QMenu then paints the item without its title, which would otherwise show beneath the runs.
    option->text.clear();
}

void RuleMenu::paintEvent(QPaintEvent *event) {
    QMenu::paintEvent(event);
    QPainter painter(this);
    for (QAction *action : actions()) {
        const QRect frame = actionGeometry(action);
        // The runs share one baseline, taken from the menu's own font. A frame 24 high with a font
        // height of 16 and an ascent of 12 puts it 16 below the top.
        QPoint baseline(frame.left() + textMargin,
                        frame.top() + (frame.height() - fontMetrics().height()) / 2 + fontMetrics().ascent());
        painter.setPen(palette().color(action == activeAction() ? QPalette::HighlightedText : QPalette::Text));
        // A separator has no runs, so nothing is drawn for it.
        for (const Run &run : m_titles.value(action)) {
            painter.setFont(run.font);
            painter.drawText(baseline, run.text);
            baseline.rx() += painter.fontMetrics().horizontalAdvance(run.text);
        }
    }
}
