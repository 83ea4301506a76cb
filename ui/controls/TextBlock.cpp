/*
 * Turns a text edit into a plain block without frame, scroll bars or margin, and measures for the
 * layout how high its text is at a given width.
 */
#include "ui/controls/TextBlock.h"

#include <QtMath>

TextBlock::TextBlock(const QString &text, TextStyle style) {
    setFont(Theme::font(style));
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
    setFrameShape(NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    setPlainText(text);
    connect(this, &QTextEdit::textChanged, this, &QWidget::updateGeometry);
}

int TextBlock::heightForWidth(int width) const {
    // Measured on a copy, so that asking about a width does not rewrap the shown text.
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setDocumentMargin(0);
    copy->setTextWidth(width);
    return qCeil(copy->size().height());
}
