/*
 * Rewrites a link by a regular expression or a script, and can then replace a file by its folder.
 * `Rewrite` copies the settings of the entry, and `rewritten` applies them in that order. Invalid
 * expressions and unusable results end in an `Error`.
 */
#include "app/routing/Rewrite.h"

#include "app/routing/ScriptExecutorWrapper.h"
#include "platform/text/Localized.h"

#include <QRegularExpression>

namespace {

/// "$n" stands for a capture group, and a backslash makes the next character an ordinary one.
QString filledTemplate(const QString &text, const QRegularExpressionMatch &match) {
    // With "abc" as group 1, "$1/\$5" gives "abc/$5". Only one digit is read, so "$12" is group 1
    // followed by "2". A "$" or backslash at the very end stays as it is.
    QString result;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const bool isLast = index + 1 == text.size();
        if (!isLast && text[index] == '$' && text[index + 1].isDigit())
            result += match.captured(text[++index].digitValue());
        else
            result += text[!isLast && text[index] == '\\' ? ++index : index];
    }
    return result;
}

std::optional<URL> substituted(const URL &url, const Rewrite &rewrite) {
    const QRegularExpression expression(rewrite.regex);
    if (!expression.isValid())
        throw Error(localized("The regular expression is not valid: %@", expression.errorString()));
    const QString &text = url.absoluteString();
    QString result;
    // End of the last match, up to which the text has been carried over. Replacing "X" by "-" in
    // "aXbX" moves it from 0 to 2 to 4 and gives "a-b-".
    qsizetype copied = 0;
    QRegularExpressionMatchIterator matches = expression.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += text.mid(copied, match.capturedStart() - copied) + filledTemplate(rewrite.substitution, match);
        copied = match.capturedEnd();
    }
    // The engine gives up on endless backtracking, which looks like the end of the matches.
    if (!matches.isValid())
        throw Error(localized("The regular expression is too complex for this link."));
    return URL::parse(result + text.mid(copied));
}

} // namespace

Rewrite::Rewrite(const NadrixHandlerApp &app) : usesParentFolder(app.rewriteURLUseParentFolder()) {
    // Leaves the expression and the script empty, but the parent folder is still used if that is
    // set.
    if (!app.rewriteURL())
        return;
    if (app.rewriteURLType() == NadrixHandlerAppRewriteURLType::regex) {
        regex = app.rewriteURLRegex();
        substitution = app.rewriteURLRegexSubstitution();
    } else {
        script = app.rewriteURLScriptText();
    }
}

Task<URL> rewritten(URL url, Rewrite rewrite) {
    std::optional<URL> result = url;
    if (!rewrite.regex.isEmpty()) {
        result = substituted(url, rewrite);
    } else if (!rewrite.script.isEmpty()) {
        // Both parameters are taken by value, so they live on in the coroutine while the script
        // runs.
        const ScriptOutcome outcome = co_await ScriptExecutorWrapper::runURLScript(rewrite.script, url);
        result = outcome.url;
    }
    // Works on the rewritten link: "/a/b.txt" resolves "./" to "/a/", and "/a/b/" needs "../" to
    // get there.
    if (rewrite.usesParentFolder && result && result->isFileURL())
        result = result->resolving(result->path().endsWith('/') ? "../" : "./");
    // Anything else could read as an option of the application.
    if (!result || result->scheme().isEmpty())
        throw Error(localized("The result is not a URL with a scheme."));
    co_return *result;
}
