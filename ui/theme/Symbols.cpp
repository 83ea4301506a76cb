/*
 * Makes icons from SVG files, of which only the shape counts: the colour is chosen at each
 * rendering. The public functions all end in tinted(), and its engine renders through pixmap(),
 * which shares results in QPixmapCache.
 */
#include "ui/theme/Symbols.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <variant>

namespace {

using Tint = std::variant<Tone, QColor>;

class TemplateEngine : public QIconEngine {
public:
    TemplateEngine(QString path, const Tint &tint) : m_path(std::move(path)), m_tint(tint) {}

    QIconEngine *clone() const override { return new TemplateEngine(m_path, m_tint); }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
        // Asks for device pixels, so that the symbol stays sharp on a scaled screen.
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        const QSize square = actualSize(size, mode, state);
        const QColor tint = color(mode);
        // The key holds the resolved colour, not the tone, so a new palette leads to a new entry
        // instead of an outdated one.
        const QString key = m_path + QString(":%1:%2").arg(square.width()).arg(tint.rgba());
        QPixmap result;
        // An empty size returns a null pixmap before any painter opens on it.
        if (square.isEmpty() || QPixmapCache::find(key, &result))
            return result;

        result = QPixmap(square);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        QSvgRenderer(m_path).render(&painter);
        // SourceIn keeps the opacity of what was drawn and replaces its colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(result.rect(), tint);
        painter.end();
        QPixmapCache::insert(key, result);
        return result;
    }

private:
    // Disabled comes before a fixed colour, and a fixed colour before Selected.
    QColor color(QIcon::Mode mode) const {
        const QPalette palette = QApplication::palette();
        if (mode == QIcon::Disabled)
            return palette.color(QPalette::Disabled, QPalette::Text);
        if (const auto *fixed = std::get_if<QColor>(&m_tint))
            return *fixed;
        return mode == QIcon::Selected ? palette.highlightedText().color()
                                       : Theme::color(std::get<Tone>(m_tint), palette);
    }

    QString m_path;
    Tint m_tint;
};

QIcon tinted(const QString &path, const Tint &tint) {
    // The QIcon takes ownership of the engine. A missing file gives a null icon.
    return QFile::exists(path) ? QIcon(new TemplateEngine(path, tint)) : QIcon();
}

QString symbolPath(const QString &name) {
    return ":/symbols/" + name + ".svg";
}

} // namespace

QIcon symbol(const QString &name, Tone tone) {
    return tinted(symbolPath(name), tone);
}

QIcon symbol(const QString &name, const QColor &color) {
    return tinted(symbolPath(name), color);
}

QIcon templateImage(const QString &path, Tone tone) {
    return tinted(path, tone);
}

QIcon templateImage(const QString &path, const QColor &color) {
    return tinted(path, color);
}
