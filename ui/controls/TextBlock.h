#pragma once

#include "ui/theme/Theme.h"

#include <QTextEdit>

/// Selectable plain text that is as high as it needs to be. Unlike a label it also breaks inside a long word, so that
/// no part of a link is out of sight.
class TextBlock : public QTextEdit {
public:
    explicit TextBlock(const QString &text, TextStyle style = TextStyle::body);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override { return {48, fontMetrics().height()}; }
};
