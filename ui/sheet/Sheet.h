#pragma once

#include "ui/form/Form.h"

#include <QDialog>
#include <QPointer>

class QDialogButtonBox;
class QStackedWidget;

/// A dialog that is modal to one window: a title, a page, and a bar of buttons. It deletes itself when it closes, is
/// never higher than the screen, and stays over its window, out of the taskbar. An editor derives from it:
///
///     Section &general = form().section(localized("Rule"));
///     …
///     addCancel([this] { m_edit.childContext->rollback(); });
///     addConfirm(localized("Save"), [this] { save(); });
///
/// The confirming action calls accept() once it has succeeded. The presenter calls open() and hears of the end through
/// finished().
class Sheet : public QDialog {
    Q_OBJECT

public:
    /// A height of 0 fits the form.
    Sheet(QWidget *parent, const QString &name, const QString &title, const QSize &size);
    ~Sheet() override;

    /// The first page. Without setContent() it is a form.
    Form &form();
    void setContent(QWidget *content);

    /// Shows another page, with a back button, until the user goes back; then it is deleted.
    void push(const QString &title, QWidget *page);
    void pop();

    /// Named "confirm"; Return presses it.
    QPushButton *addConfirm(const QString &title, const Action &action);
    /// Named "cancel". `discard` also runs for Escape and when the window is closed.
    QPushButton *addCancel(const Action &discard = {}, const QString &title = {});
    /// Any other control, at the leading end of the bar.
    void addToBar(QWidget *control);

    void reject() override;
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    /// Follows the focus chain itself, which Qt's walk can leave to circle between the buttons of the bar.
    bool focusNextPrevChild(bool next) override;

private:
    void showPage();
    void placeOverParent();

    QSize m_size;
    Label *m_title;
    QToolButton *m_back;
    QWidget *m_navigation;
    QStackedWidget *m_pages;
    QBoxLayout *m_leadingBar;
    QDialogButtonBox *m_buttons;
    Form *m_form = nullptr;
    QStringList m_titles;
    Action m_discard;
    QPointer<QWidget> m_veil;
};

/// The size, cut down to what the widget's screen has room for.
QSize fittedToScreen(const QWidget &window, const QSize &size);
