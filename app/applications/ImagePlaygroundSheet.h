#pragma once

#include "ui/sheet/Sheet.h"

class QButtonGroup;

/// Offers an icon in other colours, and tiles with letters.
class ImagePlaygroundSheet : public Sheet {
    Q_OBJECT

public:
    /// Without a source only tiles are offered. Their first letter is that of `subject`.
    ImagePlaygroundSheet(QWidget *parent, const QImage &source, const QString &subject,
                         const std::function<void(const QImage &)> &picked);

private:
    /// A button for each colour, named "<name>.<position>".
    QWidget *variantRow(const QString &name, const std::function<QImage(const QColor &)> &draw);

    State<QString> m_letters;
    QButtonGroup *m_variants;
    QHash<const QAbstractButton *, QImage> m_images;
};
