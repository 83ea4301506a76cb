#include "Sorvath/widget/LinkRow.h"

#include "ui/controls/Markdown.h"
#include "ui/controls/Modifiers.h"
#include "ui/theme/PlainText.h"
#include "ui/theme/Theme.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr int verticalPadding = 6;
/// More than the widest row shows; a link can be endless.
constexpr int longestText = 300;

/// Where the link leads: the user and the port belong to it, as for an `ssh` link. A password stays out of sight.
QString authority(const URL &url) {
    const URLComponents &components = url.components();
    const auto user = components.user();
    const auto port = url.port();
    return (user && !user->isEmpty() ? *user + '@' : QString()) + url.host() +
           (port ? ':' + QString::number(*port) : QString());
}

QString pathAndQuery(const URLComponents &components) {
    const auto &query = components.percentEncodedQuery();
    return components.percentEncodedPath() + (query ? '?' + *query : QString());
}

/// Returns the room that is left.
QRectF drawRun(QPainter &painter, const QRectF &room, const QString &text, QFont::Weight weight, const QColor &color) {
    QFont font = painter.font();
    font.setWeight(weight);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(room, Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(text, Qt::ElideRight, room.width()));
    return room.adjusted(metrics.horizontalAdvance(text), 0, 0, 0);
}

} // namespace

LinkRow::LinkRow(const URL &url, int position, int inset)
    : m_strong((url.isFileURL() ? url.path() : authority(url)).left(longestText)),
      m_light(url.isFileURL() ? QString() : pathAndQuery(url.components()).left(longestText)),
      m_isStriped(position % 2 == 1),
      m_inset(inset) {
    named(this, "row" + QString::number(position + 1), m_strong + m_light);
    setToolTip(plainToolTip(url.userFriendlyRepresentation().left(longestText)));
    setFont(Theme::font(TextStyle::monospaced));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    connect(this, &LinkRow::clicked, this, [url] { openWithSystem(url); });
}

QSize LinkRow::sizeHint() const {
    return {0, fontMetrics().height() + 2 * verticalPadding};
}

void LinkRow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QColor fill = Theme::shade(palette(), isDown() ? 0.17 : underMouse() ? 0.12 : m_isStriped ? 0.06 : 0);
    Theme::drawPanel(painter, rect(), 5, fill, hasFocus() ? palette().highlight().color() : Qt::transparent, 2);
    const QRectF rest = drawRun(painter, rect().adjusted(m_inset, 0, -m_inset, 0), m_strong, QFont::DemiBold,
                                Theme::color(Tone::primary, palette()));
    if (rest.width() > 0)
        drawRun(painter, rest, m_light, QFont::Light, Theme::color(Tone::secondary, palette()));
}

void LinkRow::keyPressEvent(QKeyEvent *event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        QAbstractButton::keyPressEvent(event);
    else if (!event->isAutoRepeat())
        click();
}
