/*
 * Shows rows of radio buttons, one a colour, and hands the image of the checked one to a callback
 * when the sheet is accepted. Both rows share one button group, so a single choice spans them.
 * Each button draws its image in an observer of the letters and stores it under its own pointer,
 * where the accept handler looks it up.
 */
#include "app/applications/ImagePlaygroundSheet.h"

#include "app/applications/IconVariants.h"
#include "platform/text/Localized.h"

#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>

namespace {

QList<std::pair<QColor, QString>> colors() {
    return {{0xe0443e, localized("Red")},  {0xee8420, localized("Orange")}, {0x36a352, localized("Green")},
            {0x1fa3a8, localized("Teal")}, {0x3478e5, localized("Blue")},   {0x8d54d6, localized("Purple")},
            {0xdd4f9b, localized("Pink")}, {0x70767f, localized("Gray")}};
}

class VariantButton : public QRadioButton {
public:
    QSize sizeHint() const override { return {56, 56}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    // The whole square takes the click, since the button paints an icon in place of the usual
    // indicator and label.
    bool hitButton(const QPoint &position) const override { return rect().contains(position); }

    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        if (isChecked()) {
            Theme::drawPanel(painter, rect(), 13, Theme::shade(palette(), hasFocus() ? 0.12 : 0.04),
                             Theme::color(Tone::accent, palette()), 2);
        }
        icon().paint(&painter, rect().adjusted(6, 6, -6, -6));
    }
};

} // namespace

// The first letter is cut as UTF-32, so a character outside the basic plane is not split into half
// a surrogate pair.
ImagePlaygroundSheet::ImagePlaygroundSheet(QWidget *parent, const QImage &source, const QString &subject,
                                           const std::function<void(const QImage &)> &picked)
    : Sheet(parent, "imagePlayground", localized("Image Playground"), {540, 0}),
      m_letters(QString::fromStdU32String(subject.trimmed().toStdU32String().substr(0, 1)).toUpper()),
      m_variants(new QButtonGroup(this)) {
    if (!source.isNull())
        form().section(localized("Tinted")).row(variantRow("tinted", std::bind_front(tintedVariant, source)));
    Section &lettered = form().section(localized("Lettered"));
    lettered.row(variantRow("lettered", [this](const QColor &color) { return letteredVariant(m_letters(), color); }));
    lettered.text("letters", localized("Letters"), m_letters).control<QLineEdit>()->setMaxLength(4);
    // The lettered row is built in either case, so there is a first button: a tinted one with a
    // source, else a lettered one. Confirming relies on something being checked.
    m_variants->buttons().first()->setChecked(true);

    addCancel();
    addConfirm(localized("Use Image"), [this] { accept(); });
    connect(this, &QDialog::accepted, parent, [=, this] { picked(m_images[m_variants->checkedButton()]); });
}

QWidget *ImagePlaygroundSheet::variantRow(const QString &name, const std::function<QImage(const QColor &)> &draw) {
    QList<StackItem> buttons;
    for (const auto &[color, title] : colors()) {
        // The size before the append is the position, so red in the tinted row is "tinted.0".
        auto *variant = named(new VariantButton, name + '.' + QString::number(buttons.size()), title);
        m_variants->addButton(variant);
        m_letters.observe(variant, [this, variant, draw, color = color] {
            m_images[variant] = draw(color);
            variant->setIcon(QPixmap::fromImage(m_images[variant]));
        });
        buttons.append(centered(variant));
    }
    return hstack(buttons, 2);
}
