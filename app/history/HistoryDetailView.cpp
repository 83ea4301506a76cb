/*
 * Turns the current history selection into a column of explanations: the link, the outcome, the
 * conditions and the actions. setSelection() throws the old content away and has contentFor()
 * build a new one, either a placeholder or the details of a single item. The helpers return null
 * when there is nothing to say, and such rows are passed on to the stacks as they are. The widgets
 * are filled once from the item and do not follow its later changes.
 */
#include "app/history/HistoryDetailView.h"

#include "app/history/model/HistoryTexts.h"
#include "core/model/NadrixHandlerApp.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/text/Localized.h"
#include "ui/controls/TextBlock.h"
#include "ui/form/Form.h"
#include "ui/theme/PlainText.h"
#include "ui/theme/Symbols.h"

namespace {

Label *remark(const QString &text, TextStyle style = TextStyle::callout) {
    return (new Label(text, style, Tone::secondary))->wrapping();
}

// The heading is capitalised in code, so callers pass the title in its usual spelling.
QWidget *titled(const QString &title, const QList<StackItem> &rows) {
    Label *heading = remark(title.toUpper(), TextStyle::caption);
    QFont font = heading->font();
    font.setWeight(QFont::DemiBold);
    heading->setFont(font);
    return vstack(QList<StackItem>{heading} + rows);
}

QWidget *besideIcon(const QIcon &icon, QWidget *content) {
    // The flexible space below the icon keeps it beside the first line when the content wraps to
    // several lines.
    return hstack({vstack({new IconView(icon, 14), flexibleSpace}, 0, {0, 1, 0, 0}), expanding(content)});
}

QWidget *besideSymbol(const QString &symbolName, Tone tone, QWidget *content) {
    return besideIcon(symbol(symbolName, tone), content);
}

/// By its name and icon, as the chooser shows it; the entry's file is only its tool tip.
QWidget *sourceRow(const QString &path) {
    if (path.isEmpty())
        return nullptr;
    Label *name = (new Label(NadrixHandlerApp::getNameFromPath(path)))->wrapping()->selectable()->named("sourceApp");
    name->setToolTip(plainToolTip(path));
    return besideIcon(NadrixHandlerApp::getApplicationImage(path),
                      vstack({remark(localized("Source app"), TextStyle::caption), name}, 2));
}

/// Null for an empty value.
QWidget *captionedValue(const QString &title, const QString &symbolName, const QString &value) {
    if (value.isEmpty())
        return nullptr;
    return besideSymbol(symbolName, Tone::tertiary,
                        vstack({remark(title, TextStyle::caption), new TextBlock(value)}, 2));
}

// The order of the cases matters. An item with an application's name shows that name even if the
// launch failed, then with a warning tone; "Not opened" is for a failure without a name, and "Not
// launched" for a cancelled choice without either. Otherwise the row is left out.
QWidget *targetRow(const NadrixHistoryItem &item) {
    if (!item.targetAppName().isEmpty()) {
        Label *identifier = item.targetAppBundleId().isEmpty()
                                ? nullptr
                                : remark(item.targetAppBundleId(), TextStyle::caption)->selectable();
        const bool failed = !item.launchFailure().isEmpty();
        return besideSymbol(
            outcomeSymbol(item.launchKind(), item.launchFailure()), failed ? Tone::warning : Tone::accent,
            vstack({(new Label(item.targetAppName(), TextStyle::headline))->wrapping(), identifier}, 2));
    }
    if (!item.launchFailure().isEmpty())
        return besideSymbol("exclamationmark.triangle", Tone::warning,
                            new Label(localized("Not opened"), TextStyle::headline));
    if (item.launchKind() == "cancelled")
        return besideSymbol("xmark.circle", Tone::tertiary, new Label(localized("Not launched"), TextStyle::headline));
    return nullptr;
}

QWidget *ruleRow(const NadrixHistoryItem &item) {
    if (!item.ruleName().isEmpty()) {
        return besideSymbol(
            "ruler", Tone::tertiary,
            hstack({new Label(localized("Matched rule:"), TextStyle::body, Tone::secondary),
                    expanding((new Label(item.ruleName(), TextStyle::headline))->eliding()->selectable())},
                   6));
    }
    // An empty launch kind gives no ground for saying that the default list was used, so nothing
    // is shown. Any other kind without a rule name gets the remark.
    return item.launchKind().isEmpty()
               ? nullptr
               : remark(localized("No rule matched — the handler's default app list was used."));
}

QList<StackItem> conditionRows(const NadrixHistoryItem &item) {
    const QList<StackItem> rows{sourceRow(item.sourceApp()),
                                captionedValue(localized("Key modifiers"), "keyboard", modifiersText(item)),
                                captionedValue(localized("Origin"), "square.and.arrow.up", originText(item)),
                                captionedValue(localized("Focus hint"), "moon", item.focusHint())};
    // The member pointer serves as the test: a row counts when its widget is not null. If all four
    // are null, one remark takes their place, so the section is never left with only its heading.
    return std::ranges::any_of(rows, &StackItem::widget)
               ? rows
               : QList<StackItem>{remark(localized("No conditions were captured for this URL."))};
}

// The buttons capture their own copy of the URL, so they do not depend on the history item after
// the page is built. The check above them makes the dereference in the lambdas valid.
QWidget *actions(const std::optional<URL> &url) {
    if (!url)
        return nullptr;
    return hstack({button(
                       "openAgain", localized("Open again"), [url] { openWithSystem(*url); }, "arrow.up.square"),
                   button(
                       "copyURL", localized("Copy URL"), [url] { Pasteboard::copy(QList{*url}); }, "doc.on.doc"),
                   flexibleSpace});
}

/// What the application received comes first; what arrived goes beside it when that differs.
QString sentOrReceived(const NadrixHistoryItem &item) {
    // With A sent and B arrived, this gives A and receivedIfChanged() gives B. With nothing stored
    // as sent, this gives B and the other an empty text, which drops the "Received as" row. The
    // test is whether a sent text exists; the two are not compared.
    return item.sentUrlRepresentation().isEmpty() ? item.urlRepresentation() : item.sentUrlRepresentation();
}

QString receivedIfChanged(const NadrixHistoryItem &item) {
    return item.sentUrlRepresentation().isEmpty() ? QString() : item.urlRepresentation();
}

QWidget *details(const NadrixHistoryItem &item) {
    return scrolling(vstack(
        {titled(localized("URL"),
                {new TextBlock(sentOrReceived(item)),
                 captionedValue(localized("Received as"), "arrow.down.circle", receivedIfChanged(item)),
                 captionedValue(localized("Resolved from"), "arrow.uturn.backward", item.originalUrlRepresentation())}),
         titled(localized("Outcome"), {targetRow(item), remark(outcomeExplanation(item)), ruleRow(item)}),
         titled(localized("Conditions"), conditionRows(item)), actions(item.url()), flexibleSpace},
        20, {16, 16, 16, 16}));
}

// The count is tested first, so `item` is not looked at for several rows. A null item gives the
// "No selection" page whether the count is 0 or 1.
QWidget *contentFor(qsizetype count, const HistoryItemPtr &item) {
    if (count > 1)
        return placeholder("rectangle.stack", localized("Multiple items selected"),
                           localized("%lld items selected. Select a single row to see its routing details.", count));
    if (!item)
        return placeholder("list.bullet.indent", localized("No selection"),
                           localized("Select a history item to see why Nadrix handled it the way it did."));
    return details(*item);
}

} // namespace

HistoryDetailView::HistoryDetailView() {
    setObjectName("inspector");
    setMinimumWidth(280);
    setMaximumWidth(520);
    layOut(this, Qt::Vertical, {});
    // Starts with the placeholder, so the inspector has content before anything is selected.
    setSelection(0, nullptr);
}

void HistoryDetailView::setSelection(qsizetype count, const HistoryItemPtr &item) {
    // The old content is hidden at once, so that it is not seen beside the new one, but deleted
    // only from the event loop. A handler still running in one of its widgets therefore does not
    // lose its object midway.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    layout()->addWidget(m_content = contentFor(count, item));
    // New widgets join the end of the window's focus chain. Ordering the whole window again puts
    // the inspector's controls back in their place for the Tab key.
    orderTabsByLayout(window());
}
