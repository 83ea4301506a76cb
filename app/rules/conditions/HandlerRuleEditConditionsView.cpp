/*
 * Puts together the conditions part of a rule's page: a slot for each kind of block, a menu that
 * adds the missing kinds, and a notice for a rule without conditions. A flag per kind decides
 * whether its block is on screen, while the rule holds what is tested; the two can differ, as when
 * a block is still empty. Changes of the flags and of the rule both reach m_flags, and the
 * buttons, the notice and the tip are worked out again from there.
 */
#include "app/rules/conditions/HandlerRuleEditConditionsView.h"

#include "app/rules/conditions/HandlerRuleEditConditionsDomainsView.h"
#include "app/rules/conditions/HandlerRuleEditConditionsFocusHintView.h"
#include "app/rules/conditions/HandlerRuleEditConditionsKeyModifiersView.h"
#include "app/rules/conditions/HandlerRuleEditConditionsSourceAppsView.h"
#include "app/rules/conditions/HandlerRuleEditConditionsSpecialView.h"
#include "app/rules/model/PatternKind.h"
#include "app/tips/PopoverTip.h"
#include "platform/text/Localized.h"
#include "ui/theme/Symbols.h"

#include <QTimer>

// Returns a slot that holds a Block only while the flag is on. Each time the flag turns on, a new
// block is built from the rule as it is then. With the flag off, an empty slot gives no layout
// item and nothing happens.
template <typename Block>
QWidget *HandlerRuleEditConditionsView::blockWhile(State<bool> &flag) {
    QWidget *slot = vstack({});
    flag.observe(slot, [this, slot, &flag] {
        if (flag()) {
            slot->layout()->addWidget(new Block(m_rule, flag));
        } else if (const std::unique_ptr<QLayoutItem> item{slot->layout()->takeAt(0)}) {
            // Has to be asked before hide(), which takes the focus away from the block.
            const bool hadFocus = item->widget()->isAncestorOf(window()->focusWidget());
            // The block's own Delete button may have turned the flag off, and its handler still
            // has to clear the rule after that. Deleting the block at once would destroy the
            // handler while it runs, so the block is hidden now and deleted from the event loop.
            item->widget()->hide();
            item->widget()->deleteLater();
            // Once the notice or the header's menu has come back.
            if (hadFocus)
                QTimer::singleShot(0, this,
                                   [this] { (m_firstAdd->isVisibleTo(this) ? m_firstAdd : m_add)->setFocus(); });
        }
    });
    showWhen(slot, flag);
    // Passes the change on, so that whatever observes m_flags need not know the single flags.
    connect(&flag, &Observable::changed, &m_flags, &Observable::changed);
    return slot;
}

// The flags start from the rule's stored conditions. After that they change only through the menu
// and the Delete buttons, so a block does not vanish when its last entry is removed.
HandlerRuleEditConditionsView::HandlerRuleEditConditionsView(NadrixHandlerRule *rule, TipsContainer &tips)
    : m_rule(rule),
      m_showKeyModifiersCondition(rule->usesKeyModifiers()),
      m_showSpecialCondition(rule->useOnShareExtension() || rule->useOnAirDrop() || rule->useOnHandoff() ||
                             !rule->useOnBrowserExtensionType().isEmpty()),
      m_showFocusHintCondition(rule->focusHint() != nullptr),
      m_showDomainsCondition(!rule->useOnDomains().isEmpty()),
      m_showSourceAppsCondition(!rule->useOnSourceApps().isEmpty()) {
    QPushButton *add = m_add = addConditionButton("addCondition");
    // Hidden and disabled are separate cases. If all four common kinds are shown for a handler
    // that is not for the web, the button stays visible but disabled.
    showWhen(add, {m_flags, [this] { return canAddCondition(); }});
    enableWhen(add, {m_flags, [this] { return !showsAllCommonKinds() || isForWeb(); }});
    QWidget *notice = card(placeholder("info.bubble", localized("No conditions defined"), {},
                                       m_firstAdd = addConditionButton("addFirstCondition")),
                           {});
    // Needed besides the flags, because the notice depends on the rule's data: adding the first
    // pattern to an open block changes no flag.
    connect(rule, &Observable::changed, &m_flags, &Observable::changed);
    showWhen(notice, {m_flags, [this] { return hasNoConditions(); }});
    // A script that leaves the rule no application lets the rules after it route the link.
    auto *about = notice->findChild<Label *>("description");
    // Follows the rule, since switching the script on or off, or emptying it, changes what the
    // notice has to say.
    rule->observe(about, [rule, about] {
        about->setText(rule->scriptUse() && !rule->script().isEmpty()
                           //: Rule sheet notice for a rule with no conditions whose script is used.
                           ? localized("Since this rule has no conditions, its script runs on all inputs. Rules listed "
                                       "after this one route only what the script leaves without an application.")
                           //: Rule sheet notice for a rule with no conditions.
                           : localized("Since this rule has no conditions, it will match all inputs. Any rules listed "
                                       "after this one will be ignored."));
    });

    QWidget *content = vstack({blockWhile<HandlerRuleEditConditionsKeyModifiersView>(m_showKeyModifiersCondition),
                               blockWhile<HandlerRuleEditConditionsSpecialView>(m_showSpecialCondition),
                               blockWhile<HandlerRuleEditConditionsFocusHintView>(m_showFocusHintCondition),
                               blockWhile<HandlerRuleEditConditionsDomainsView>(m_showDomainsCondition),
                               blockWhile<HandlerRuleEditConditionsSourceAppsView>(m_showSourceAppsCondition), notice},
                              14);
    layOut(this, Qt::Vertical, {&(new Section(localized("Conditions")))->accessory(add), content}, 7);

    // The tip uses the same test as the notice, so both agree on when a rule has no conditions.
    m_flags.observe(this, [this, &tips] { tips.noConditions = hasNoConditions(); });
    popoverTip(add, tips, Tip::AddConditionsTip);
}

bool HandlerRuleEditConditionsView::isForWeb() const {
    return patternSyntax(m_rule->handler()) == PatternSyntax::web;
}

// The channels count only for a web handler. A rule of another handler with nothing but Handoff
// set is therefore reported as having no conditions.
bool HandlerRuleEditConditionsView::hasNoConditions() const {
    // What will be saved counts, not the blocks on screen: a block left empty tests nothing.
    const NadrixHandlerRule &rule = *m_rule;
    const bool special = rule.useOnShareExtension() || rule.useOnAirDrop() || rule.useOnHandoff() ||
                         !rule.useOnBrowserExtensionType().isEmpty();
    return rule.useOnDomains().isEmpty() && !rule.usesKeyModifiers() && rule.useOnSourceApps().isEmpty() &&
           !rule.focusHint() && !(special && isForWeb());
}

// The channel block is left out here, as it is offered for web handlers only.
bool HandlerRuleEditConditionsView::showsAllCommonKinds() const {
    return m_showDomainsCondition() && m_showKeyModifiersCondition() && m_showSourceAppsCondition() &&
           m_showFocusHintCondition();
}

// For a web handler this turns false once all five kinds are shown. For any other handler it stays
// true, so the button keeps its place in the header.
bool HandlerRuleEditConditionsView::canAddCondition() const {
    return !showsAllCommonKinds() || !m_showSpecialCondition() || (m_rule->handler() && !isForWeb());
}

QPushButton *HandlerRuleEditConditionsView::addConditionButton(const QString &name) {
    return menuButton(
        name, localized("Add condition"), [this](QMenu &menu) { fillMenu(menu); }, "plus");
}

// Offers only kinds whose block is not shown yet. Key modifiers and source applications cannot be
// combined with the channels: their items stay in the menu, disabled, and the title gives the
// reason. Patterns and focus hints go with everything.
void HandlerRuleEditConditionsView::fillMenu(QMenu &menu) {
    const auto offer = [&](State<bool> &flag, const QString &title, const char *symbolName, bool isEnabled = true) {
        if (!flag())
            addItem(
                menu, title, [this, &flag] { showBlock(flag); }, symbol(symbolName))
                ->setEnabled(isEnabled);
    };
    const bool isSpecial = m_showSpecialCondition();
    offer(m_showKeyModifiersCondition,
          isSpecial ? localized("Key modifiers (Cannot combine with Received from ...)") : localized("Key modifiers"),
          "command", !isSpecial);
    menu.addSeparator();
    if (isForWeb() && !isSpecial)
        addReceivedFromItems(menu);
    menu.addSeparator();
    offer(m_showDomainsCondition, PatternKind::of(m_rule->handler()).menuItem, "link.circle");
    offer(m_showSourceAppsCondition,
          isSpecial ? localized("Received from the app… (Cannot combine with Received from ...)")
                    : localized("Received from the app…"),
          "app", !isSpecial);
    offer(m_showFocusHintCondition, localized("In focus…"), "case");
}

// Turning the flag on builds the block through the observer in blockWhile().
void HandlerRuleEditConditionsView::showBlock(State<bool> &flag) {
    // The notice leaves with its button, and the focus would land far below; the header's button takes it over.
    const bool hadFocus = window()->focusWidget() == m_firstAdd;
    flag = true;
    // The header's button may have been hidden by this very change, if there is nothing left to
    // add.
    if (hadFocus && m_add->isVisibleTo(this))
        m_add->setFocus();
}

// The other side of the exclusion in fillMenu(): with a block for source applications or key
// modifiers on screen, even an empty one, these items are disabled.
void HandlerRuleEditConditionsView::addReceivedFromItems(QMenu &menu) {
    const bool isExcluded = m_showSourceAppsCondition() || m_showKeyModifiersCondition();
    const auto offer = [&](const QString &title, const char *symbolName, const Action &setChannel) {
        // Sets the channel before the block appears, so that the block is built with its switch
        // already on.
        const auto add = [this, setChannel] {
            setChannel();
            showBlock(m_showSpecialCondition);
        };
        const QString shown =
            isExcluded ? localized("%@ (Cannot combine with source app condition or key modifiers)", title) : title;
        addItem(menu, shown, add, symbol(symbolName))->setEnabled(!isExcluded);
    };
    offer(localized("Received from Share Menu or Services"), "square.and.arrow.up",
          [this] { m_rule->useOnShareExtension = true; });
    offer(localized("Received from AirDrop"), "airplay.audio", [this] { m_rule->useOnAirDrop = true; });
    offer(localized("Received from Handoff"), "iphone.gen2.crop.circle", [this] { m_rule->useOnHandoff = true; });
    // Starts with all types on, each added to those already in the set; the switches in the block
    // can then narrow the choice.
    offer(localized("Received from Browser Extension"), "safari", [this] {
        for (const auto type : allBrowserExtensionTypes)
            m_rule->useOnBrowserExtensionType = m_rule->useOnBrowserExtensionType() + QSet{rawValue(type)};
    });
}
