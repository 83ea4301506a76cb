#pragma once

#include "ui/apps/AppIconArtwork.h"

#include <QFont>

struct AppLabelOptions {
    AppSelectionDialogSize size = AppSelectionDialogSize::small;
    /// Whether the profile stands beside the name or below it. None: beside it up to `large`.
    std::optional<bool> isLabelHorizontal;
    /// Whether the icon stands beside the text or above it.
    bool isIconHorizontal = true;
    /// How many lines a long name may take when the profile stands below it.
    int nameLines = 1;
};

/// An entry's icon, name and profile as they are now, ready to be painted by a widget, a button or a delegate.
class AppLabelArtwork {
public:
    AppLabelArtwork(const NadrixHandlerApp &app, const AppLabelOptions &options);

    const QString &name() const { return m_name; }
    /// The smaller text that tells the profile or the private window; may be empty.
    const QString &detail() const { return m_detail; }

    /// The size at which no text is cut short. A badge reaches a little below it.
    QSize naturalSize(const QFont &font) const;
    /// The size when the name may wrap to fit `width`, and what still does not fit is cut short.
    QSize sizeThatFits(const QFont &font, int width) const;
    /// At the leading edge of `frame` or, with the icon above, centred in it. The texts take the colour of `textRole`.
    void paint(QPainter &painter, const QRect &frame, const QFont &font, const QPalette &palette,
               QPalette::ColorRole textRole = QPalette::WindowText) const;

private:
    int iconSpacing() const;
    QStringList nameLines(const QFont &font, int width) const;
    QSize textSize(const QFont &font, int width) const;
    void paintTexts(QPainter &painter, const QRect &frame, const QStringList &lines, const QFont &font,
                    const QColor &color) const;

    AppIconArtwork m_icon;
    int m_side;
    bool m_isLabelHorizontal;
    bool m_isIconHorizontal;
    int m_nameLines;
    QString m_name;
    QString m_detail;
};
