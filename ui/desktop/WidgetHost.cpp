/*
 * Runs one desktop widget from its configuration: it builds the view, sizes and places the panel,
 * and offers the settings in a context menu. The stored defaults are the only record of what the
 * user chose. The menu writes to them and calls reload(), which reads them afresh through
 * context() and replaces the whole view. Reload requests, the optional timer and changes of
 * screens end in the same reload().
 */
#include "ui/desktop/WidgetHost.h"

#include "platform/defaults/UserDefaults.h"
#include "platform/display/DisplayServer.h"
#include "platform/text/Localized.h"
#include "platform/timeline/WidgetCenter.h"
#include "ui/controls/Buttons.h"
#include "ui/theme/Label.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int cornerRadius = 16;
constexpr int screenMargin = 24;
constexpr std::chrono::minutes timelineLength(5);

struct FamilyInfo {
    QString rawValue;
    QString title;
    QSize size;
};

// The raw value is what choose() stores and context() compares, so changing one makes a saved size
// fall back to the default. The title is only shown.
FamilyInfo info(WidgetFamily family) {
    switch (family) {
    case WidgetFamily::systemMedium:
        break;
    case WidgetFamily::systemLarge:
        //: A size in a desktop widget's menu.
        return {"large", localized("Large"), {344, 344}};
    case WidgetFamily::systemExtraLarge:
        //: A size in a desktop widget's menu.
        return {"extraLarge", localized("Extra Large"), {704, 344}};
    }
    //: A size in a desktop widget's menu.
    return {"medium", localized("Medium"), {344, 172}};
}

QAction *checked(QAction *item, bool isChecked) {
    item->setCheckable(true);
    item->setChecked(isChecked);
    return item;
}

} // namespace

WidgetHost::WidgetHost(WidgetConfiguration configuration, UserDefaults &defaults)
    : PanelWindow(Qt::Tool | Qt::WindowStaysOnBottomHint),
      m_configuration(std::move(configuration)),
      m_defaults(defaults) {
    setObjectName(m_configuration.kind);
    // The program that the widget shows may have a window of the same name.
    //: Title of the window of a desktop widget. The argument is the widget's name.
    setWindowTitle(localized("%@ Widget", m_configuration.displayName));
    setAccessibleDescription(m_configuration.description);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_AlwaysShowToolTips);

    WidgetCenter::onReload(m_configuration.kind, this, [this] { reload(); });
    if (m_configuration.reloadPolicy == WidgetConfiguration::ReloadPolicy::atEnd) {
        auto *timeline = new QTimer(this);
        timeline->callOnTimeout(this, &WidgetHost::reload);
        timeline->start(timelineLength);
    }
    // Queued, so that the reload runs from the event loop and not in the midst of the screen
    // change.
    for (const auto change : {&QGuiApplication::screenAdded, &QGuiApplication::screenRemoved})
        connect(qApp, change, this, &WidgetHost::reload, Qt::QueuedConnection);
}

void WidgetHost::present() {
    reload();
    // For a widget that is already on screen, presenting it again is just a reload.
    if (isVisible())
        return;
    // windowHandle() is null until the native window exists, and the pinning has to be done before
    // the window is shown.
    create();
    DisplayServer::pinToDesktop(*windowHandle());
    show();
}

QString WidgetHost::key(const QString &name) const {
    return "widgets." + m_configuration.kind + '.' + name;
}

// A stored size counts only if the configuration supports it; otherwise the first one stands. The
// list of sizes must therefore not be empty. An option that was never set takes its default.
WidgetContext WidgetHost::context() const {
    WidgetContext context{m_configuration.supportedFamilies.first()};
    for (const WidgetFamily family : m_configuration.supportedFamilies) {
        if (m_defaults.string(key("family")) == info(family).rawValue)
            context.family = family;
    }
    for (const WidgetConfiguration::Option &option : m_configuration.options)
        context.options[option.key] = m_defaults.boolean(key(option.key)).value_or(option.defaultValue);
    return context;
}

void WidgetHost::reload() {
    // Or the first link would take the focus, and show it, as soon as the widget is clicked.
    setFocus();
    // The new view is complete before the old one is deleted. On the first call the old one is
    // null, and deleting it does nothing.
    delete std::exchange(m_view, m_configuration.content(context()));
    m_view->setParent(this);
    setContent(m_view, cornerRadius);
    place();
    // A widget that joins a visible parent stays hidden until it is shown explicitly.
    m_view->show();
}

// The family's size is a minimum in height: a medium panel of 344 by 172 becomes 344 by 200 if the
// view needs 200, and stays as it is if the view needs 120. The zero width leaves the panel's
// width alone.
void WidgetHost::place() {
    // A large font needs more height.
    QRect panel({}, info(context().family).size.expandedTo({0, m_view->minimumSizeHint().height()}));
    const auto x = m_defaults.integer(key("x")), y = m_defaults.integer(key("y"));
    // A place counts only if both coordinates are stored. Until then the panel hangs in the upper
    // right corner of the primary screen, 24 pixels from the side and 24 plus the first offset
    // from the top.
    if (x && y) {
        panel.moveTo(*x, *y);
    } else {
        panel.moveTopRight(QGuiApplication::primaryScreen()->availableGeometry().topRight() +
                           QPoint(-screenMargin, screenMargin + m_configuration.firstOffset));
    }
    placePanel(panel, visibleFrameAt(panel.topLeft()));
}

void WidgetHost::panelMoved() {
    m_defaults.set(key("x"), panelGeometry().x());
    m_defaults.set(key("y"), panelGeometry().y());
}

void WidgetHost::choose(const QString &name, const QVariant &value) {
    m_defaults.set(key(name), value);
    reload();
}

void WidgetHost::contextMenuEvent(QContextMenuEvent *event) {
    showMenu(this, event->globalPos(), [this](QMenu &menu) { fillMenu(menu); });
}

void WidgetHost::fillMenu(QMenu &menu) {
    const WidgetContext now = context();
    addCaption(menu, m_configuration.description);
    menu.addSeparator();
    if (m_configuration.supportedFamilies.size() > 1) {
        auto *sizes = new QActionGroup(&menu);
        for (const WidgetFamily family : m_configuration.supportedFamilies) {
            // The family is captured by value, because the action runs after the loop variable is
            // gone.
            const auto pick = [this, family] { choose("family", info(family).rawValue); };
            sizes->addAction(checked(addItem(menu, info(family).title, pick), family == now.family));
        }
        menu.addSeparator();
    }
    if (!m_configuration.options.isEmpty()) {
        //: Heads the options in a desktop widget's menu.
        addCaption(menu, localized("Configuration"));
    }
    for (const WidgetConfiguration::Option &option : m_configuration.options) {
        const bool isOn = now.options[option.key];
        // Stores the opposite of the state that the menu showed when it was filled.
        checked(addItem(menu, option.title, [this, name = option.key, isOn] { choose(name, !isOn); }), isOn);
    }
    menu.addSeparator();
    //: In a desktop widget's menu.
    addItem(menu, localized("Remove Widget"), [this] { close(); });
}

void WidgetHost::closeEvent(QCloseEvent *) {
    QCoreApplication::exit();
}

QWidget *widgetHeader(const QString &title) {
    return (new Label(title.toUpper(), TextStyle::headline, Tone::secondary))->named("header");
}
