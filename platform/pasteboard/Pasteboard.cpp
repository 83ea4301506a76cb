/*
 * Reads links from the clipboard or the selection, and writes links to the clipboard. readURLs()
 * joins the URL list with the links found in the text and drops repeats, while both forms of
 * copy() end in write(). Without a GUI application there is no clipboard: reading gives an empty
 * list and writing does nothing.
 */
#include "platform/pasteboard/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

const QString urlType = "text/uri-list";
const QString textType = "text/plain";

/// QMimeData itself would pass a list of URLs through QUrl, which rewrites them.
class VerbatimData : public QMimeData {
public:
    explicit VerbatimData(QMap<QString, QVariant> contents) : m_contents(std::move(contents)) {}

    QStringList formats() const override { return m_contents.keys(); }

protected:
    // A type that was not stored gives an invalid QVariant, which means no data.
    QVariant retrieveData(const QString &type, QMetaType) const override { return m_contents.value(type); }

private:
    QMap<QString, QVariant> m_contents;
};

QClipboard *clipboard() {
    // The cast also gives null when there is no application object at all.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

void write(const QMap<QString, QVariant> &contents) {
    // The clipboard takes ownership of the data object, so nothing here deletes it.
    if (clipboard())
        clipboard()->setMimeData(new VerbatimData(contents));
}

QString plainText(const URL &url) {
    return url.isFileURL() ? url.path() : url.absoluteString();
}

std::optional<URL> absoluteURL(const QString &text) {
    const auto url = URL::parse(text);
    return url && !url->scheme().isEmpty() ? url : std::nullopt;
}

/// https://www.rfc-editor.org/rfc/rfc2483#section-5. A list with anything else in it counts for nothing.
QList<URL> urlsOfList(QByteArray list) {
    QList<URL> urls;
    // Splitting at "\n" leaves the "\r" of each CRLF behind, and trimmed() takes it off. The empty
    // piece after the last line break is skipped.
    for (const QByteArray &rawLine : list.replace('\0', "").split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const auto url = absoluteURL(QString::fromUtf8(line));
        if (!url)
            return {};
        urls.append(*url);
    }
    return urls;
}

QList<URL> withoutRepeats(const QList<URL> &urls) {
    QList<URL> result;
    QSet<URL> seen;
    for (const URL &url : urls) {
        // The first of equal URLs keeps its place, so those from the list stay ahead of those from
        // the text.
        if (!seen.contains(url))
            result.append(*seen.insert(url));
    }
    return result;
}

} // namespace

QList<URL> Pasteboard::readURLs(Kind kind, const SchemeTest &isOpenable) {
    const auto mode = kind == Kind::general ? QClipboard::Clipboard : QClipboard::Selection;
    const QMimeData *data = clipboard() ? clipboard()->mimeData(mode) : nullptr;
    if (!data)
        return {};
    const QList<URL> listed = data->hasFormat(urlType) ? urlsOfList(data->data(urlType)) : QList<URL>();
    const QString text = data->hasFormat(textType) ? data->text() : QString();
    // The same link often comes in both types, as copy() itself writes a web address, and would
    // otherwise be returned twice.
    return withoutRepeats(listed + detectLinks(text, isOpenable));
}

void Pasteboard::copy(const URL &url) {
    // A single file goes out as a plain path with no URL list. A list that holds just one file
    // offers both.
    if (url.isFileURL())
        write({{textType, plainText(url)}});
    else
        copy(QList{url});
}

void Pasteboard::copy(const QList<URL> &urls) {
    QByteArray list;
    QStringList lines;
    for (const URL &url : urls) {
        // In this format every line ends in CRLF, the last one included, whereas the plain text
        // only has breaks between lines.
        list += url.absoluteString().toUtf8() + "\r\n";
        lines.append(plainText(url));
    }
    write({{urlType, list}, {textType, lines.join('\n')}});
}
