/*
 * Serves a browser extension over two streams: run() reads a message, waits for handleMessage(),
 * writes the response and only then reads on. Refused and failed requests are answered with a text
 * and do not end the loop. Read errors go to handleReadError(), which decides whether it
 * continues.
 */
#include "native-host/host/BrowserNativeMessageHost.h"

#include "native-host/host/HandOver.h"

Task<> BrowserNativeMessageHost::run() {
    hostLogger.info("Browser native message host started");
    // A stream that fails twice in a row will not recover.
    for (int failedReads = 0; failedReads < 2 && !std::ferror(m_output);) {
        try {
            const NativeMessage request = readMessage(m_input);
            failedReads = 0;
            hostLogger.info("Received message from %s browser: action=%s, url=%s", request.browser.value_or("unknown"),
                            request.action, request.url);
            const NativeResponse response = co_await handleMessage(request);
            sendResponse(response, m_output);
        } catch (const NativeReadError &error) {
            // Only a failing stream counts; a bad message from a working one resets the count.
            failedReads = std::ferror(m_input) ? failedReads + 1 : 0;
            if (!handleReadError(error))
                break;
        } catch (const std::exception &error) {
            hostLogger.error("unexpected read error: %{public}s", error);
            // Also reached when handling or answering throws, but the next message that is read
            // resets the count.
            ++failedReads;
        }
    }
}

bool BrowserNativeMessageHost::handleReadError(const NativeReadError &error) const {
    using enum NativeReadError::Kind;
    if (error.kind == eof) {
        hostLogger.info("stdin EOF — exiting cleanly");
        return false;
    }
    if (error.kind == malformed)
        hostLogger.error("malformed message: %{public}s", error);
    else
        hostLogger.error("invalid native-message frame: %{public}s; closing host", error);
    sendResponse(NativeResponse::readError(error.localizedDescription()), m_output);
    // Both kinds of error are answered, but only after a malformed message does reading go on.
    return error.kind == malformed;
}

Task<NativeResponse> BrowserNativeMessageHost::handleMessage(NativeMessage request) const {
    // Checked first, so an unknown action never reaches Nadrix.
    if (request.action != "nadrixApp") {
        const QString text = "Unknown action: " + request.action;
        hostLogger.error("%s", text);
        co_return NativeResponse::answering(request, text);
    }
    const bool isAccepted = co_await handOverToNadrix(request, m_timeLimit);
    co_return isAccepted ? NativeResponse::answering(request)
                         : NativeResponse::answering(request, "Failed to open URL in Nadrix app");
}
