/*
 * Stacks the rows of one request above its links and shares out the height between the two scroll
 * areas. Rows and links are built once, in the constructor, so a changed request needs a new view;
 * only the highlighted index is followed. sizeHint() asks for enough height to show everything,
 * and resizeEvent() decides what has to scroll when less is given.
 */
#include "app/chooser/AppSelectionListView.h"

#include "app/chooser/AppSelectionURLView.h"
#include "app/chooser/SymbolButton.h"
#include "platform/text/Localized.h"
#include "ui/share/ShareMenu.h"
#include "ui/theme/Theme.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>

namespace {

constexpr int dividerPadding = 5;
constexpr int shareButtonSide = 20;
/// The links keep clear of the share button.
constexpr int linkInset = shareButtonSide + 8;

/// Lets the panel show through, and leaves the keys to the chooser.
class ClearScrollArea : public QScrollArea {
public:
    ClearScrollArea(const char *name, QWidget *content, QWidget *parent) : QScrollArea(parent) {
        setObjectName(name);
        setFrameShape(NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setWidget(content);
        // Has to follow setWidget(), which turns the filling on.
        content->setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override { event->ignore(); }
};

// A parent paints before its children, so the highlights lie beneath the labels and may reach
// beyond the rows. The stack refers to the view's list instead of copying it, because that list is
// still empty when the stack is made.
class RowStack : public QWidget {
public:
    explicit RowStack(const QList<AppSelectionAppView *> &rows) : m_rows(rows) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        for (const AppSelectionAppView *row : m_rows)
            row->paintHighlight(painter);
    }

private:
    const QList<AppSelectionAppView *> &m_rows;
};

// The height of the whole content. The scroll area's own hint would not do, since Qt puts an upper
// limit on it.
int contentHeight(const QScrollArea *area) {
    return area->widget()->sizeHint().height();
}

} // namespace

AppSelectionListView::AppSelectionListView(AppSelectionPtr selection, ChooserMetrics metrics,
                                           const Property<bool> &reduceAnimation, QWidget *parent)
    : QWidget(parent),
      m_selection(std::move(selection)),
      m_metrics(metrics),
      m_rowArea(new ClearScrollArea("apps", makeRows(reduceAnimation), this)),
      m_linkArea(new ClearScrollArea("links", makeLinks(reduceAnimation), this)),
      m_shareButton(makeShareButton()) {
    // The scroll bar begins below the panel's round corner.
    auto *cornerGap = new QWidget;
    cornerGap->setFixedHeight(qRound(metrics.panelRadius()));
    m_rowArea->addScrollBarWidget(cornerGap, Qt::AlignTop);
    connect(&m_selection->highlightedIndex(), &Observable::changed, this, &AppSelectionListView::revealHighlightedRow);
}

QWidget *AppSelectionListView::makeRows(const Property<bool> &reduceAnimation) {
    auto *stack = new RowStack(m_rows);
    auto *layout = new QVBoxLayout(stack);
    layout->setContentsMargins(10, m_metrics.listPadding() + 2, 10, 2 + dividerPadding);
    layout->setSpacing(m_metrics.rowSpacing());
    // The keys have to come in the order of the applications: the number of rows made so far
    // becomes the offset at which the new row looks up its application.
    for (const RowKey &key : rowKeys(m_selection->apps())) {
        m_rows.append(new AppSelectionAppView(m_selection, int(m_rows.size()), key, m_metrics, reduceAnimation, stack));
        layout->addWidget(m_rows.last());
    }
    return stack;
}

QWidget *AppSelectionListView::makeLinks(const Property<bool> &reduceAnimation) {
    auto *stack = new QWidget;
    auto *layout = new QVBoxLayout(stack);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    QSet<URL> shown;
    for (const URL &url : m_selection->urls()) {
        // A link that occurs twice gets one line: for A, B, A the lines are link0 and link1.
        if (shown.contains(url))
            continue;
        auto *line = new AppSelectionURLView(m_selection, url, reduceAnimation, stack);
        line->setObjectName(QString("link%1").arg(shown.size()));
        layout->addWidget(line);
        shown.insert(url);
    }
    return stack;
}

QWidget *AppSelectionListView::makeShareButton() {
    //: Tool tip of the chooser's share button.
    auto *button = new SymbolButton("square.and.arrow.up", localized("Share"), shareButtonSide, this);
    button->setObjectName("share");
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        auto *menu = new ShareMenu(m_selection->urls(), this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(button->mapToGlobal(button->rect().bottomLeft()));
    });
    return button;
}

// The divider's one pixel, the space below it and the margin under the links. sizeHint() and
// resizeEvent() have to agree on this sum, or a view given its full hint would still scroll.
int AppSelectionListView::heightAroundLinks() const {
    return 1 + dividerPadding + 2 + m_metrics.listPadding();
}

QSize AppSelectionListView::sizeHint() const {
    int widestAppLabelWidth = 0;
    for (const AppSelectionAppView *row : m_rows)
        widestAppLabelWidth = std::max(widestAppLabelWidth, row->labelWidth());
    return {m_metrics.listWidth(widestAppLabelWidth),
            contentHeight(m_rowArea) + contentHeight(m_linkArea) + heightAroundLinks()};
}

void AppSelectionListView::resizeEvent(QResizeEvent *) {
    // Short of room, the applications come first, but the links keep a quarter.
    const int room = height() - heightAroundLinks();
    // With 400 to share, rows that want 350 and links that want 300 get 300 and 100, while rows
    // that want only 200 leave 200 to the links. Links that want less than their share take just
    // that, and the rows get the rest.
    const int links = std::min(contentHeight(m_linkArea), std::max(room / 4, room - contentHeight(m_rowArea)));
    const int bottom = height() - m_metrics.listPadding();
    m_rowArea->setGeometry(0, 0, width(), room - links);
    m_linkArea->setGeometry(linkInset, bottom - links, width() - 2 * linkInset, links);
    // The links are inset equally on both sides to stay centred. In a view 300 wide they end at
    // 272, and the button begins at 273.
    m_shareButton->move(width() - shareButtonSide - 7, bottom - shareButtonSide + 2);
}

void AppSelectionListView::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(0, m_rowArea->height(), width(), 1, Theme::separator(palette()));
}

void AppSelectionListView::showEvent(QShowEvent *) {
    revealHighlightedRow();
}

void AppSelectionListView::revealHighlightedRow() {
    // value() gives null for an index outside the list. A hidden view is passed over, as
    // showEvent() calls this again.
    AppSelectionAppView *row = m_rows.value(m_selection->highlightedIndex()());
    if (!row || !isVisible())
        return;
    // Works despite Qt::NoFocus, which keeps only clicks and Tab from giving the focus.
    row->setFocus();
    // A row that the pointer highlighted must not slide away from under it.
    if (!row->underMouse() || row->visibleRegion().isEmpty())
        m_rowArea->ensureWidgetVisible(row, 0, m_metrics.listPadding() + 2);
}
