#pragma once

#include "native-host/protocol/Messages.h"
#include "platform/log/Logger.h"

#include <cstdio>

// A frame is a 32-bit length and that many bytes of JSON:
// https://developer.mozilla.org/docs/Mozilla/Add-ons/WebExtensions/Native_messaging#app_side

inline constexpr Logger hostLogger{"BrowserNativeMessageHost"};

/// Why no request came out of the input.
class NativeReadError : public Error {
public:
    enum class Kind {
        /// Reading may go on.
        malformed,
        /// The length is out of range, so nothing after it can be trusted.
        invalidFrame,
        /// The input ended between two frames.
        eof
    };

    explicit NativeReadError(Kind kind, const QString &text = {}) : Error(text), kind(kind) {}

    Kind kind;
};

/// Blocks until one frame has come. Throws a NativeReadError; after a failed read, the stream's error flag is set.
NativeMessage readMessage(std::FILE *input);
/// Writes one frame and flushes it. A failure shows only in the stream's error flag.
void sendResponse(const NativeResponse &response, std::FILE *output);
