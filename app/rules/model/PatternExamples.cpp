/*
 * Turns a pattern into sample links and asks the routing matcher for a verdict on each.
 * makeExamples() picks a generator by syntax. Web and file patterns go through Variants, which
 * collects changed copies of a base link and fills the remaining stars when the texts are read
 * out; mail and phone samples are put together as plain text. The filling is random, so two calls
 * with the same pattern can give different links.
 */
#include "app/rules/model/PatternExamples.h"

#include "app/routing/Patterns.h"

#include <QRandomGenerator>

namespace {

using Filler = QString (*)();

// The upper bound is exclusive: '0' with a count of 10 gives '0' to '9'.
QChar randomCharacter(char first, int count) {
    return QLatin1Char(char(first + QRandomGenerator::system()->bounded(count)));
}

QString randomDigit() {
    return randomCharacter('0', 10);
}

QString randomWord() {
    return QString(randomCharacter('a', 26)) + randomCharacter('a', 26) + randomCharacter('a', 26);
}

QString twoRandomWords() {
    return randomWord() + '/' + randomWord();
}

// The filler runs once per star, so "*.a.*" gets two independent words and "**" becomes six
// letters.
QString fillWildcards(const QString &text, Filler filler = randomWord) {
    QString filled;
    for (const QChar character : text)
        filled += character == '*' ? filler() : character;
    return filled;
}

/// Copies of one link, each with a part changed.
class Variants {
public:
    explicit Variants(URLComponents base) : m_base(std::move(base)) {}

    void port(qint64 port) { copy().setPort(port); }
    void host(const QString &host) { copy().setHost(host); }
    void path(const QString &path) { copy().setPath(path); }
    void fragment(const URLComponents::Part &fragment) { copy().setFragment(fragment); }
    void query(const QList<URLQueryItem> &items) {
        // An empty list removes the query altogether instead of leaving an empty one behind.
        items.isEmpty() ? copy().setQuery(std::nullopt) : copy().setQueryItems(items);
    }

    // Stars are filled only here, so the parts that a variant left alone become concrete too. A
    // variant that cannot be written as a link is dropped.
    QStringList filledTexts() const {
        QStringList texts;
        for (const URLComponents &variant : m_variants) {
            if (const auto text = variant.string())
                texts.append(fillWildcards(*text));
        }
        return texts;
    }

private:
    // Each call starts again from the base, so changes do not add up. The reference holds only
    // until the next copy is added, because the vector may move its elements.
    URLComponents &copy() { return m_variants.emplace_back(m_base); }

    URLComponents m_base;
    std::vector<URLComponents> m_variants;
};

QString wildcardPath(const QString &path, Filler oneStar, Filler twoStars) {
    QStringList segments = path.split("**", Qt::SkipEmptyParts);
    for (QString &segment : segments)
        segment = segment.split('*', Qt::SkipEmptyParts).join(oneStar());
    return segments.join(twoStars());
}

/// Port 443 spelled out is the same link as none, so a pattern without a port gets two others.
void varyPort(Variants &variants, qint64 port) {
    if (port == 443) {
        variants.port(8080);
        variants.port(8443);
        return;
    }
    variants.port(port);
    // The next port up serves as a near miss: 3000 gives 3000, 3001 and 443. The largest value has
    // no successor without overflow and falls back to 8080.
    variants.port(port < std::numeric_limits<qint64>::max() ? port + 1 : 8080);
    variants.port(443);
}

void varyPath(Variants &variants, const QString &path) {
    if (path.contains('*')) {
        // Each kind of star is tried with one word and with two words joined by "/", four paths in
        // all, to show whether it reaches across a folder boundary.
        for (const Filler twoStars : {randomWord, twoRandomWords}) {
            for (const Filler oneStar : {randomWord, twoRandomWords})
                variants.path(wildcardPath(path, oneStar, twoStars));
        }
    }
    for (const QString &other : QStringList{"", "/", '/' + randomWord(), '/' + twoRandomWords()})
        variants.path(other);
}

void varyQuery(Variants &variants, const QList<URLQueryItem> &items) {
    const auto randomItem = [] { return QList<URLQueryItem>{{randomWord(), randomWord()}}; };
    variants.query({});
    variants.query(randomItem());
    // Keeps the pattern's own items and adds one, to show what an extra parameter does to the
    // verdict.
    if (!items.isEmpty())
        variants.query(items + randomItem());
}

void varyHost(Variants &variants, const QString &host) {
    QStringList labels = host.split('.', Qt::SkipEmptyParts);
    for (QString &label : labels)
        label = label == "*" ? randomWord() : label;
    // For "*.example.com", filled is something like "abc.example.com" and bare is "example.com". A
    // label that is only partly a star, such as "a*", keeps it until filledTexts().
    const QString filled = labels.join('.'), bare = QString(host).remove("*.");
    for (const QString &other : QStringList{"www." + filled, filled, bare, "www." + bare, randomWord() + '.' + bare})
        variants.host(other);
}

QStringList webExamples(QString pattern) {
    const auto base = URLComponents::parse("https://" + pattern.replace(":*", ":443"));
    if (!base)
        return {};
    Variants variants(*base);
    varyPort(variants, base->port().value_or(443));
    varyPath(variants, base->path());
    varyQuery(variants, base->queryItems().value_or(QList<URLQueryItem>()));
    if (const QString host = base->host().value_or(QString()); !host.isEmpty())
        varyHost(variants, host);
    if (base->fragment())
        variants.fragment(std::nullopt);
    variants.fragment(randomWord());
    return variants.filledTexts();
}

QStringList mailExamples(const QString &pattern) {
    const QString stranger = "mailto:support@tarvelin.example";
    // Without "@" the whole pattern is taken as a domain: "example.com" gives user@, admin@ and
    // support@ addresses there, the last with a subject.
    if (!pattern.contains('@')) {
        const QString domain = fillWildcards(pattern);
        return {"mailto:user@" + domain, "mailto:admin@" + domain, "mailto:support@" + domain + "?subject=help",
                stranger};
    }
    const QStringList pieces = pattern.split('@', Qt::SkipEmptyParts);
    const QString user = pieces.value(0).replace('*', "user"), domain = fillWildcards(pieces.value(1, "example.com"));
    return {"mailto:" + user + '@' + domain, "mailto:other@" + domain, "mailto:" + user + "@elsewhere.example",
            stranger};
}

QStringList telExamples(const QString &pattern) {
    const QString number = fillWildcards(pattern, randomDigit);
    // Each star is tried as one digit and as three: "+1*" gives something like "tel:+17", and
    // "tel:+1555".
    QStringList texts{"tel:" + number, "tel:" + QString(pattern).replace('*', "555")};
    if (!pattern.startsWith('+'))
        texts.append("tel:+" + number);
    return texts << "tel:9999999999";
}

std::pair<QString, QString> sampleNameAndExtension(const QString &lastSegment) {
    const qsizetype dot = lastSegment.lastIndexOf('.');
    // A dot in first place does not start an extension, so ".profile" counts as having none and
    // gets a random name with "pdf". "*.txt" gives "*" and "txt"; its star is filled later.
    const QString extension = dot > 0 ? lastSegment.mid(dot + 1) : QString();
    if (extension.isEmpty() || extension == "*")
        return {randomWord(), "pdf"};
    return {lastSegment.left(dot), extension};
}

QStringList fileExamples(const QString &pattern) {
    // Not parsed as a link: "?", "#" and "%" are ordinary characters in a path.
    // A pattern that does not start at the root, such as "**/*.txt", is read from it, as routing reads it.
    const QString path = pattern.startsWith('/') ? pattern
                         : pattern.isEmpty()     ? URL::properHomeDirectory().path() + randomWord()
                                                 : '/' + pattern;
    QStringList folders = path.split('/', Qt::SkipEmptyParts);
    const auto [name, extension] = sampleNameAndExtension(folders.value(folders.size() - 1));
    // Without a slash at the end, the last segment is the file itself and must not be used as a
    // folder. The path "/" leaves the list empty, but it ends with a slash, so nothing is removed
    // from it.
    if (!path.endsWith('/'))
        folders.removeLast();

    const QString file = name + '.' + extension;
    Variants variants(URL::fromFilePath("/").components());
    QString folder = "/";
    for (const QString &segment : folders) {
        variants.path(folder + file);
        folder += segment + '/';
        variants.path(folder + file);
        if (segment == "**")
            folder += randomWord() + '/';
    }
    // In the deepest folder, each sample differs from the expected file in its name, its extension
    // or its depth.
    for (const QString &rest : QStringList{randomWord() + '.' + extension, name + '.' + randomWord(), name,
                                           '.' + extension, randomWord() + '/' + file, twoRandomWords() + '/' + file})
        variants.path(folder + rest);
    return variants.filledTexts();
}

QStringList sampleTexts(const QString &pattern, PatternSyntax syntax) {
    switch (syntax) {
    case PatternSyntax::web:
        return webExamples(pattern);
    case PatternSyntax::mail:
        return mailExamples(pattern);
    case PatternSyntax::phone:
        return telExamples(pattern);
    case PatternSyntax::file:
        return fileExamples(pattern);
    default:
        return {};
    }
}

} // namespace

QList<PatternExample> makeExamples(const QString &pattern, PatternSyntax syntax) {
    QList<PatternExample> examples;
    for (const QString &text : sampleTexts(pattern, syntax)) {
        // A sample that does not parse is left out, so the list can be shorter than the
        // generator's or even empty.
        if (const auto url = URL::parse(text))
            examples.append({*url, matches(*url, pattern)});
    }
    return examples;
}
