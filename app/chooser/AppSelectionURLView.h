#pragma once

#include "app/chooser/Fade.h"
#include "app/chooser/model/AppSelectionViewModel.h"

#include <QAbstractButton>
#include <QCursor>

/// The line of one link. A click copies the link and takes it out of the request.
class AppSelectionURLView : public QAbstractButton {
public:
    AppSelectionURLView(const AppSelectionPtr &selection, const URL &url, const Property<bool> &reduceAnimation,
                        QWidget *parent);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const QString m_text;
    Fade m_hint;
    std::optional<QPoint> m_pointerAtStart = QCursor::pos();
};
