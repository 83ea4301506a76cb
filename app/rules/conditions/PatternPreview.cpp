/*
 * Shows a pattern's example links as tinted rows with an icon for match or miss, and a header that
 * counts the matches. setExamples() is the one way in: it updates the count, hands the list to
 * Rows and shows or hides the whole section. Rows keeps the only copy of the list, and examples()
 * reads it back from there.
 */
#include "app/rules/conditions/PatternPreview.h"

#include "platform/text/Localized.h"
#include "ui/theme/Symbols.h"

#include <QPaintEvent>
#include <QPainter>

/// Painted, since the rows change with every keystroke.
class PatternPreview::Rows : public QWidget {
public:
    Rows() { setFont(Theme::font(TextStyle::monospaced)); }

    const QList<PatternExample> &examples() const { return m_examples; }

    void setExamples(const QList<PatternExample> &examples) {
        m_examples = examples;
        // bottom() of a QRect is its last pixel row, hence the + 1. With a font height of 16, rows
        // are 22 high and 25 apart, so two rows give 25 + 21 + 1 = 47.
        setFixedHeight(examples.isEmpty() ? 0 : rowRect(int(examples.size()) - 1).bottom() + 1);
        update();
    }

private:
    QRect rowRect(int row) const {
        const int height = fontMetrics().height() + 6, gap = 3;
        return {0, row * (height + gap), width(), height};
    }

    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        for (int row = 0; row < m_examples.size(); ++row) {
            // Only rows that touch the area to be repainted are drawn.
            if (rowRect(row).intersects(event->rect()))
                paintRow(painter, rowRect(row), m_examples[row]);
        }
    }

    void paintRow(QPainter &painter, const QRect &rect, const PatternExample &example) const {
        QColor ground = Theme::color(example.matches ? Tone::success : Tone::error, palette());
        ground.setAlphaF(0.07F);
        Theme::drawPanel(painter, rect, 4, ground);
        (example.matches ? m_match : m_miss).paint(&painter, QRect(5, rect.center().y() - 5, 12, 12));
        // The 25 pixels on the left clear the icon, which spans 5 to 17.
        const QRect room = rect.adjusted(25, 0, -4, 0);
        painter.drawText(room, Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(example.text(), Qt::ElideMiddle, room.width()));
    }

    QList<PatternExample> m_examples;
    QIcon m_match = symbol("checkmark.circle.fill", Tone::success);
    QIcon m_miss = symbol("xmark.circle.fill", Tone::error);
};

PatternPreview::PatternPreview()
    : Section(localized("Live Preview")), m_count(new Label({}, TextStyle::callout)), m_rows(new Rows) {
    setObjectName("patternPreview");
    accessory(hstack({m_count->named("matchCount")}, 0, {0, 0, 10, 0}));
    row(m_rows);
    footer(localized("Real-time preview showing which URLs will match your pattern"));
}

const QList<PatternExample> &PatternPreview::examples() const {
    return m_rows->examples();
}

void PatternPreview::setExamples(const QList<PatternExample> &examples) {
    const auto matching = std::ranges::count_if(examples, &PatternExample::matches);
    //: Live preview header: first %lld is how many example URLs match the pattern, second %lld is the total number of
    //: examples
    m_count->setText(localized("%lld/%lld match", matching, examples.size()));
    // Zero matches turn the count into a warning, even though each row is valid by itself.
    m_count->setTone(matching ? Tone::success : Tone::warning);
    m_rows->setExamples(examples);
    setVisible(!examples.isEmpty());
}
