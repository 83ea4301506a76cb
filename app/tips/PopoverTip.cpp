#include "app/tips/PopoverTip.h"

#include "platform/text/Localized.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/Markdown.h"
#include "ui/controls/Popover.h"
#include "ui/controls/Stack.h"
#include "ui/theme/Symbols.h"

#include <QTimer>

namespace {

QWidget *tipView(TipsContainer &tips, Tip tip) {
    const TipContent content = contentOf(tip);
    QWidget *action = content.actionTitle.isEmpty()
                          ? nullptr
                          : button("turn-off", content.actionTitle, [&tips, tip] { tips.performAction(tip); });
    QWidget *texts = vstack({(new Label(content.title, TextStyle::headline))->wrapping(),
                             markdownLabel(content.message, {}, TextStyle::callout, Tone::secondary),
                             {action, 0, Qt::AlignLeft}},
                            5, {0, 3, 0, 0});
    QWidget *close = symbolButton(
        "closeTip", localized("Close"), [&tips, tip] { tips.close(tip); }, "xmark");
    QWidget *bulb = vstack({new IconView(symbol("lightbulb", Tone::accent), 18), flexibleSpace}, 0, {0, 3, 0, 0});
    return hstack({bulb, expanding(texts), {close, 0, Qt::AlignTop}});
}

} // namespace

void popoverTip(QWidget *anchor, TipsContainer &tips, Tip tip) {
    // One tip at a time, whichever page or sheet asks.
    static QPointer<Callout> anyShown;
    const auto update = [anchor, &tips, tip, shown = std::make_shared<QPointer<Callout>>()] {
        const bool isDue = tips.isCurrent(tip);
        if (isDue && !*shown && anchor->isVisible() && !(anyShown && anyShown->isVisible())) {
            anyShown = *shown = new Callout(anchor, tipView(tips, tip));
            (*shown)->setObjectName("tip");
            QObject::connect(*shown, &Callout::dismissed, &tips, [&tips, tip] { tips.close(tip); });
        } else if (!isDue && *shown) {
            (*shown)->hide();
            std::exchange(*shown, nullptr)->deleteLater();
            // Another may be due elsewhere.
            QTimer::singleShot(0, &tips, [&tips] { Q_EMIT tips.changed(); });
        }
    };
    QObject::connect(&tips, &Observable::changed, anchor, update);
    onAppear(anchor, update);
}
