#pragma once

#include "ui/theme/Theme.h"

#include <QIcon>
#include <QLabel>

/// Plain text in one of the theme's styles and tones. The modifiers return the label, so that they chain.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(const QString &text = {}, TextStyle style = TextStyle::body, Tone tone = Tone::primary);

    Label *wrapping();
    /// One line that gives way to its neighbours; the whole text is then its tool tip.
    Label *eliding(Qt::TextElideMode mode = Qt::ElideMiddle);
    Label *selectable();
    Label *centered();
    Label *named(const QString &objectName);

    const QString &fullText() const { return m_text; }
    void setText(const QString &text);
    void setTone(Tone tone);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateShownText();

    QString m_text;
    Tone m_tone;
    Qt::TextElideMode m_elideMode = Qt::ElideNone;
};

/// An icon or a symbol in a square.
class IconView : public QWidget {
public:
    explicit IconView(QIcon icon, int side = 16);

    void setIcon(const QIcon &icon);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_icon;
};
