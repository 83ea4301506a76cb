/*
 * Turns the words of a command line into one Request, or throws a UsageError that names the
 * problem. A leading option goes to option(), which checks the number and values of the words
 * behind it before it builds a call on Nadrix's own interface. Other words are taken as links or
 * paths for the application interface. Nothing is sent from here.
 */
#include "launcher/Request.h"

#include "launcher/Links.h"
#include "platform/bus/BusNames.h"

#include <algorithm>

namespace {

using Words = std::vector<std::string>;

void require(bool isRight, const char *form) {
    if (!isRight)
        throw UsageError(std::string("expected: nadrix ") + form);
}

bool isKind(const std::string &word) {
    return word == "browser" || word == "mail" || word == "tel";
}

bool isOption(const std::string &word) {
    return word.starts_with('-');
}

std::string text(const std::string &word) {
    if (!isValidUTF8(word))
        throw UsageError("an argument is not valid UTF-8");
    return word;
}

Request command(const char *method, Words arguments) {
    return {BusNames::nadrixInterface, method, std::move(arguments)};
}

// The two false values are isList and takesPlatformData; without platform data, deliver() gives
// the request no delivery name.
Request query(const char *method, Words arguments) {
    return {BusNames::nadrixInterface, method, std::move(arguments), false, false};
}

Request action(const Words &values) {
    // There is no link to pass here, but an empty third argument keeps PerformAction at three
    // strings in both forms.
    if (values.size() == 2 && values[0] == "open-browser")
        return command("PerformAction", {values[0], text(values[1]), ""});
    require(values.size() == 3 && isKind(values[0]), "--action open-browser ID, or --action browser|mail|tel ID URL");
    return command("PerformAction", {values[0], text(values[1]), linkAsText(values[2])});
}

Request option(const std::string &name, const Words &values) {
    if (name == "--print") {
        require(values.size() == 1 && !values[0].empty(), "--print FILE");
        const std::string url = urlForArgument(values[0]);
        require(url.starts_with("file:"), "--print FILE");
        return command("Print", {url});
    }
    if (name == "--handoff") {
        require(values.size() == 1, "--handoff URL");
        return command("Handoff", {linkAsText(values[0])});
    }
    if (name == "--services") {
        require(values.empty(), "--services");
        return command("Services", {});
    }
    if (name == "--show") {
        // The form below is written out by hand, so a name added to BusNames::windows has to be
        // added there too.
        require(values.size() == 1 && std::find(std::begin(BusNames::windows), std::end(BusNames::windows),
                                                values[0]) != std::end(BusNames::windows),
                "--show settings|history|release-notes");
        return command("Show", values);
    }
    if (name == "--entities") {
        require(values.size() == 1 && isKind(values[0]), "--entities browser|mail|tel");
        return query("Entities", values);
    }
    if (name == "--action")
        return action(values);
    if (name == "--focus") {
        require(values.size() == 1, "--focus NAME");
        return query("SetFocus", {text(values[0])});
    }
    if (name == "--quit") {
        require(values.empty(), "--quit");
        Request quit = query("Quit", {});
        quit.startsNadrix = false;
        return quit;
    }
    if (name == "--focus-hints") {
        require(values.empty(), "--focus-hints");
        return query("FocusHints", {});
    }
    throw UsageError("unknown option " + name);
}

} // namespace

Request Request::parse(const Words &words) {
    const auto separator = std::ranges::find(words, "--");
    // Without words, separator equals begin(), so front() is not reached. Everything behind the
    // option counts as its values, even a "--": `--focus -- x` has two and is refused.
    if (separator != words.begin() && isOption(words.front()))
        return option(words.front(), {words.begin() + 1, words.end()});
    // Only words ahead of the "--" are searched, so in `nadrix -- -odd` the word "-odd" is an
    // argument.
    if (const auto stray = std::find_if(words.begin(), separator, isOption); stray != separator)
        throw UsageError("unexpected option " + *stray);

    Words urls;
    for (auto word = words.begin(); word != words.end(); ++word) {
        if (word->empty())
            throw UsageError("an argument is empty");
        // Only the first "--" is dropped; a second one is an argument like the others.
        if (word != separator)
            urls.push_back(urlForArgument(*word));
    }
    // A lone "--" ends up here as well.
    if (urls.empty())
        return {BusNames::applicationInterface, "Activate"};
    return {BusNames::applicationInterface, "Open", urls, true};
}
