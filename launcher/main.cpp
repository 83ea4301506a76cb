// The `nadrix` command passes one request to the running Nadrix. Every click starts it, so it loads no toolkit.
#include "launcher/Starter.h"
#include "platform/bus/BusNames.h"

#include <cstdio>
#include <sys/random.h>

namespace {

constexpr char help[] = R"(Usage: nadrix [--] [URL-or-PATH...]
       nadrix OPTION

Opens links and files by your rules. Without arguments, starts Nadrix or, when it
is already running, opens its settings.

  --print FILE                      Open a file for printing
  --handoff URL                     Open a web page that another device handed over
  --services                        Open the links in the selection, else the clipboard
  --show settings|history|release-notes
                                    Open one of Nadrix's windows
  --entities browser|mail|tel       List the applications: identifier, tab, name
  --action open-browser ID          Start a browser
  --action browser|mail|tel ID URL  Open a link in one application, without rules
  --focus NAME                      Set the focus hint; an empty name clears it
  --focus-hints                     List the focus hints
  --help                            Show this text
  --version                         Show the version

Exit status: 0 accepted, 1 failed, 2 bad usage.
)";

bool foundNobody(Bus &bus, const Request &request, const BusError &error) {
    // Nadrix left without answering. Only an action is answered so late that it may have been carried out.
    if (error.name == BusErrors::noReply)
        return request.method != "PerformAction" && !bus.hasOwner(BusNames::service);
    return error.name == BusErrors::nameHasNoOwner || error.name == BusErrors::serviceUnknown;
}

/// Nadrix ends before it answers only when it is killed or crashes, and one that always does is not restarted for ever.
constexpr int longestRun = 4;

/// Random, so that no other request shares it.
std::string deliveryName() {
    unsigned char bytes[16] = {};
    if (getrandom(bytes, sizeof bytes, 0) != sizeof bytes)
        throw std::runtime_error("cannot name the request: no random numbers");
    std::string name;
    for (const unsigned char byte : bytes)
        name += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
    return name;
}

std::string deliver(Request request) {
    if (request.takesPlatformData)
        request.delivery = deliveryName();
    // The limit holds for the whole command, however often it sends.
    Bus bus(Bus::limitOf(request));
    // Each Nadrix that ends before it answers is replaced once; what it opened, the next one skips.
    for (int attempt = 1;; ++attempt) {
        try {
            return bus.send(request);
        } catch (const BusError &error) {
            if (attempt == longestRun || bus.isOutOfTime() || !foundNobody(bus, request, error))
                throw;
        }
        startNadrix(bus);
        // Only a Nadrix that was already running is reopened.
        if (request.method == "Activate")
            request = {BusNames::nadrixInterface, "Start"};
    }
}

std::string outputFor(const std::vector<std::string> &words) {
    if (words.size() == 1 && words[0] == "--help")
        return help;
    if (words.size() == 1 && words[0] == "--version")
        return "Nadrix " NADRIX_VERSION " (" NADRIX_BUILD ")\n";
    return deliver(Request::parse(words));
}

} // namespace

int main(int argc, char **argv) {
    try {
        if (std::fputs(outputFor({argv + 1, argv + argc}).c_str(), stdout) < 0 || std::fflush(stdout) != 0)
            throw std::runtime_error("cannot write the answer");
        return 0;
    } catch (const UsageError &error) {
        std::fprintf(stderr, "nadrix: %s\nTry 'nadrix --help'.\n", error.what());
        return 2;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "nadrix: %s\n", error.what());
        return 1;
    }
}
