#pragma once

#include "platform/url/URL.h"

#include <QAbstractButton>

/// One link on one line, with its host, or a file's path, standing out. A click opens it.
class LinkRow : public QAbstractButton {
public:
    /// Rows at odd positions have a stripe, which reaches past the text by `inset`.
    LinkRow(const URL &url, int position, int inset);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_strong;
    QString m_light;
    bool m_isStriped;
    int m_inset;
};
