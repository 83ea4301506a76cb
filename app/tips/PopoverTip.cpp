#include "app/tips/PopoverTip.h"

#include "platform/text/Localized.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/Markdown.h"
#include "ui/controls/Modifiers.h"
#include "ui/controls/Popover.h"
#include "ui/controls/Stack.h"
#include "ui/theme/Symbols.h"

#include <QPointer>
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

/// A control that may show a tip.
struct Placement {
    QPointer<QWidget> anchor;
    TipsContainer *tips;
    Tip tip;
    QPointer<Callout> shown;
};

/// Every placement of the process, so that only one of them shows its tip at a time.
std::vector<std::unique_ptr<Placement>> placements;
/// The containers whose changes arrange them; out here, as they outlive a local static.
std::vector<const TipsContainer *> followed;

/// How many windows the widget's own stands over: one for a sheet over Settings.
int depthOf(const QWidget *widget) {
    int depth = 0;
    for (const QWidget *window = widget->window(); window->parentWidget(); window = window->parentWidget()->window())
        ++depth;
    return depth;
}

/// A sheet's tip before that of the window under it, then the order of the tips, then the order on screen.
bool comesFirst(const Placement &one, const Placement &other) {
    const auto rank = [](const Placement &placement) {
        const QPoint at = placement.anchor->mapToGlobal(QPoint());
        return std::tuple(-depthOf(placement.anchor), int(placement.tip), at.y(), at.x());
    };
    return rank(one) < rank(other);
}

void arrange() {
    Placement *chosen = nullptr;
    for (const auto &placement : placements) {
        if (placement->anchor && placement->anchor->isVisible() && placement->tips->isCurrent(placement->tip) &&
            (!chosen || comesFirst(*placement, *chosen)))
            chosen = placement.get();
    }
    for (const auto &placement : placements) {
        if (placement.get() != chosen && placement->shown) {
            placement->shown->hide();
            std::exchange(placement->shown, nullptr)->deleteLater();
        }
    }
    if (chosen && !chosen->shown) {
        TipsContainer &tips = *chosen->tips;
        const Tip tip = chosen->tip;
        chosen->shown = new Callout(chosen->anchor, tipView(tips, tip));
        chosen->shown->setObjectName("tip");
        QObject::connect(chosen->shown, &Callout::dismissed, &tips, [&tips, tip] { tips.close(tip); });
    }
}

/// Once the widgets have settled, as a hidden one may let another tip show.
void arrangeSoon() {
    static bool pending = false;
    if (!std::exchange(pending, true))
        QTimer::singleShot(0, [] { pending = false, arrange(); });
}

} // namespace

void popoverTip(QWidget *anchor, TipsContainer &tips, Tip tip) {
    // One connection for each container, however many controls show its tips.
    if (std::ranges::find(followed, &tips) == followed.end()) {
        followed.push_back(&tips);
        QObject::connect(&tips, &Observable::changed, &tips, arrange);
        QObject::connect(&tips, &QObject::destroyed, [container = &tips] {
            std::erase(followed, container);
            std::erase_if(placements, [container](const auto &placement) { return placement->tips == container; });
        });
    }
    placements.push_back(std::make_unique<Placement>(Placement{anchor, &tips, tip, nullptr}));
    QObject::connect(anchor, &QObject::destroyed, [] {
        std::erase_if(placements, [](const auto &placement) { return !placement->anchor; });
        arrangeSoon();
    });
    onAppear(anchor, arrange);
    onEvent(anchor, QEvent::Hide, anchor, arrangeSoon);
}
