/*
 * Shows the request that the model has selected, and turns keys into moves of the highlight and
 * answers. A change of the model, the size setting or the request marks the list as stale and
 * queues a reload, which deletes the list and builds a new one. Rows and scroll areas ignore their
 * keys, so these arrive here whichever row has the focus.
 */
#include "app/chooser/AppSelectionView.h"

#include "app/store/ConfigurationManager.h"

#include <QKeyEvent>

namespace {

/// Shift does not count: some layouts need it for the digits.
bool hasCommandModifier(const QKeyEvent &event) {
    return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

AppSelectionView::AppSelectionView(AppSelectionsViewModel &model, const ConfigurationManager &settings, QWidget *parent)
    : QWidget(parent), m_model(model), m_settings(settings) {
    connect(&model, &Observable::changed, this, &AppSelectionView::scheduleReload);
    connect(&settings.appSelectionSize, &Observable::changed, this, &AppSelectionView::scheduleReload);
}

ChooserMetrics AppSelectionView::metrics() const {
    return {m_settings.appSelectionSize().value_or(AppSelectionDialogSize::small)};
}

// Later, because the change often comes from a click on the very list that is replaced.
void AppSelectionView::scheduleReload() {
    // The flag merges several changes into one queued call. When reloadIfNeeded() is called
    // directly in the meantime, the queued call finds the flag cleared and does nothing.
    if (!std::exchange(m_needsReload, true))
        QMetaObject::invokeMethod(this, &AppSelectionView::reloadIfNeeded, Qt::QueuedConnection);
}

void AppSelectionView::reloadIfNeeded() {
    if (!std::exchange(m_needsReload, false))
        return;
    // Takes the focus from the row that is about to be deleted, so that keys still arrive here
    // even when no new list follows.
    setFocus();
    delete std::exchange(m_list, nullptr);
    const AppSelectionPtr selection = m_model.selectedViewModel();
    if (!selection)
        return;
    m_list = new AppSelectionListView(selection, metrics(), m_settings.appSelectionReduceAnimation, this);
    // With the list as context object, the connection ends when the list is deleted.
    connect(selection.get(), &Observable::changed, m_list, [this] { scheduleReload(); });
    // Comes before the list is sized, so that whoever resizes this view in answer can already get
    // the new list's sizeHint(). Showing comes last, as it scrolls to the highlighted row and
    // needs the final layout.
    Q_EMIT reloaded();
    m_list->resize(size());
    m_list->show();
}

QSize AppSelectionView::sizeHint() const {
    return m_list ? m_list->sizeHint() : QSize(ChooserMetrics::narrowest, 100);
}

void AppSelectionView::resizeEvent(QResizeEvent *) {
    if (m_list)
        m_list->resize(size());
}

bool AppSelectionView::focusNextPrevChild(bool) {
    // On false, Qt passes Tab on to keyPressEvent(), where it moves the highlight.
    return false;
}

void AppSelectionView::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape)
        return m_model.finishSelection(AppSelectionsViewModel::Delayed::drop);
    // The Return that opened the link may still be held down, and must not pick as well.
    event->setAccepted(m_model.selectedViewModel() &&
                       (moveHighlight(*event) || (!event->isAutoRepeat() && answer(*event))));
}

bool AppSelectionView::moveHighlight(const QKeyEvent &event) {
    // Qt reports Shift+Tab as Key_Backtab, so Shift needs no test of its own.
    const int delta = event.key() == Qt::Key_Down || event.key() == Qt::Key_Tab     ? 1
                      : event.key() == Qt::Key_Up || event.key() == Qt::Key_Backtab ? -1
                                                                                    : 0;
    if (delta == 0 || hasCommandModifier(event))
        return false;
    m_model.selectedViewModel()->moveHighlight(delta);
    return true;
}

bool AppSelectionView::answer(const QKeyEvent &event) {
    const AppSelectionPtr selection = m_model.selectedViewModel();
    // Copy gets past the modifier test only while there is a link. Without one it is left
    // unaccepted, like other shortcuts.
    const bool copies = event.matches(QKeySequence::Copy) && !selection->urls().isEmpty();
    if (!copies && hasCommandModifier(event))
        return false;
    if (copies)
        selection->removeURL(selection->urls().first());
    else if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Space)
        selection->openHighlighted();
    else if (const int row = rowForTypedText(rowKeys(selection->apps()), event.text()); row >= 0)
        selection->openApp(selection->apps().at(row));
    else
        return false;
    return true;
}
