/*
 * Splits a command line into words once, then fills in their field codes each time arguments() is
 * called. A word that is nothing but a link code can become several arguments, while a code inside
 * a longer word takes the first link. A word with a blank in it counts as a shell command, and
 * links are put into it quoted. The constructor sees to it that at least one word takes links, so
 * arguments() has a place for them.
 */
#include "platform/launch/ExecLine.h"

#include "platform/text/Error.h"

#include <QFile>
#include <glib.h>

namespace {

bool isLinkCode(char code) {
    return QByteArrayLiteral("uUfF").contains(code);
}

/// The first code for links in a word, or 0.
char linkCodeIn(const QByteArray &word) {
    for (qsizetype index = 0; index + 1 < word.size(); ++index) {
        if (word[index] != '%')
            continue;
        // Stepping over the character after the percent sign makes "%%u" an escaped percent sign
        // and a plain u, not a link code.
        if (const char code = word[++index]; isLinkCode(code))
            return code;
    }
    return 0;
}

/// A link that is no local file is passed as it is, also to a program that asks for files.
QByteArray linkArgument(const URL &url, char code) {
    const bool isLocal = url.isFileURL() && (url.host().isEmpty() || url.host() == "localhost");
    if ((code == 'f' || code == 'F') && isLocal && url.fileSystemPath().startsWith('/'))
        return url.fileSystemPath();
    return url.absoluteString().toUtf8();
}

QByteArrayList linkArguments(const ExecLine::Fields &fields, char code) {
    QByteArrayList arguments;
    for (const URL &url : fields.urls) {
        if (!fields.linkOption.isEmpty())
            arguments.append(fields.linkOption);
        arguments.append(linkArgument(url, code));
    }
    if (arguments.isEmpty() && !fields.linkOption.isEmpty())
        arguments.append(fields.linkOption);
    return arguments;
}

/// The quotation mark that is open at the end of a shell command, or nothing.
QByteArray openQuote(const QByteArray &command) {
    QByteArray quote;
    for (qsizetype index = 0; index < command.size(); ++index) {
        const char character = command[index];
        // A backslash takes away the meaning of the next character, except between single quotes,
        // where a shell reads it literally. A mark of the other kind inside an open quote changes
        // nothing.
        if (character == '\\' && quote != "'")
            ++index;
        else if (quote.isEmpty() && (character == '\'' || character == '"'))
            quote = QByteArray(1, character);
        else if (quote.startsWith(character))
            quote.clear();
    }
    return quote;
}

/// In `sh -c "browser %u"` a shell will read the word, so links go in quoted.
QByteArray quotedLinks(const QByteArray &commandSoFar, const QByteArrayList &links) {
    QByteArrayList quoted;
    // Nothing can be escaped between single quotes, so a quote in the link closes them, adds an
    // escaped one and opens them again: it's becomes 'it'\''s'.
    for (QByteArray link : links)
        quoted.append('\'' + link.replace('\'', "'\\''") + '\'');
    // Closes the quote that is open at this place and opens it again afterwards. For the word
    // browser "%u" the result is browser ""'link'"", which a shell reads as the link alone.
    const QByteArray quote = openQuote(commandSoFar);
    return quote + quoted.join(' ') + quote;
}

QByteArray expanded(const QByteArray &word, const ExecLine::Fields &fields, bool isShellCommand) {
    QByteArray result;
    for (qsizetype index = 0; index < word.size(); ++index) {
        // A percent sign at the very end has no code and stays as it is.
        if (word[index] != '%' || index + 1 == word.size()) {
            result += word[index];
            continue;
        }
        // Codes without a branch below vanish from the word, and so does a link code when there
        // are no links.
        const char code = word[++index];
        if (code == '%')
            result += '%';
        else if (code == 'c')
            result += fields.name.toUtf8();
        else if (code == 'k')
            result += QFile::encodeName(fields.entryPath);
        else if (isLinkCode(code) && isShellCommand)
            result += quotedLinks(result, fields.options + linkArguments(fields, code));
        else if (isLinkCode(code) && !fields.urls.isEmpty())
            result += linkArgument(fields.urls.first(), code);
    }
    return result;
}

// The line is already split, so a blank is left only in a word that was quoted there.
bool isShellCommand(const QByteArray &word) {
    return word.contains(' ') || word.contains('\t');
}

void appendOptions(QByteArrayList &arguments, const ExecLine::Fields &fields) {
    // "--" ends the options, and after "@@u" Flatpak would take a profile's path for a document.
    const bool isMarked = arguments.size() > 1 && QByteArrayList{"--", "@@", "@@u"}.contains(arguments.last());
    // The marker comes off, the options go in, and it goes back on before the links: "prog -- %u"
    // with the option -p gives prog -p -- link. With a link option -t the "--" is left out, as -t
    // after it would be read as a link: prog -p -t link.
    const QByteArray marker = isMarked ? arguments.takeLast() : QByteArray();
    arguments += fields.options;
    if (isMarked && (marker != "--" || fields.linkOption.isEmpty()))
        arguments += marker;
}

} // namespace

ExecLine::ExecLine(QByteArrayList words)
    : m_words(std::move(words)), m_takesLinks(std::ranges::any_of(m_words, linkCodeIn)) {
    // m_takesLinks was set before this, so it still tells whether the line itself had a code. The
    // code added here gives links a place at the end.
    if (!m_takesLinks)
        m_words.append("%f");
}

ExecLine ExecLine::parse(const QString &exec) {
    g_auto(GStrv) parts = nullptr;
    g_autoptr(GError) error = nullptr;
    if (!g_shell_parse_argv(exec.toUtf8(), nullptr, &parts, &error))
        throw Error(error->message);
    return ExecLine(QByteArrayList(parts, parts + g_strv_length(parts)));
}

ExecLine ExecLine::ofProgram(const QString &path) {
    // A percent sign in the path is doubled because arguments() will expand this word too.
    return ExecLine({QFile::encodeName(path).replace('%', "%%"), "%F"});
}

bool ExecLine::takesSeveralLinks() const {
    const auto asksForList = [](const QByteArray &word) { return linkCodeIn(word) == 'U' || linkCodeIn(word) == 'F'; };
    return std::ranges::any_of(m_words, asksForList);
}

bool ExecLine::canRepeatLinks() const {
    // A bare code can turn into several arguments, and a shell command takes a quoted list. Any
    // other word has room for one link only.
    return std::ranges::all_of(
        m_words, [](const QByteArray &word) { return !linkCodeIn(word) || word.size() == 2 || isShellCommand(word); });
}

QByteArrayList ExecLine::arguments(const Fields &fields) const {
    QByteArrayList arguments;
    for (const QByteArray &word : m_words) {
        const char code = linkCodeIn(word);
        // In a shell command the options must go inside the word, next to the links, which
        // expanded() does.
        if (code && !isShellCommand(word))
            appendOptions(arguments, fields);
        if (code && word.size() == 2) {
            arguments += linkArguments(fields, code);
        } else if (word == "%i") {
            if (!fields.icon.isEmpty())
                arguments += {"--icon", fields.icon.toUtf8()};
        } else if (const QByteArray text = expanded(word, fields, isShellCommand(word));
                   !text.isEmpty() || word.isEmpty()) {
            // A word that is empty only after expansion is dropped, such as "%c" without a name.
            // One written as "" in the line remains an argument.
            arguments += text;
        }
    }
    return arguments;
}
