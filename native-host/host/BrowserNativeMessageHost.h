#pragma once

#include "native-host/protocol/Frames.h"
#include "platform/client/NadrixClient.h"

/// Answers a browser extension's requests, strictly one after the other.
class BrowserNativeMessageHost {
public:
    BrowserNativeMessageHost(std::FILE *input, std::FILE *output,
                             std::chrono::milliseconds timeLimit = nadrixAnswerTimeLimit)
        : m_input(input), m_output(output), m_timeLimit(timeLimit) {}

    /// Ends when nothing more can be read, or nobody takes the replies.
    Task<> run();

private:
    Task<NativeResponse> handleMessage(NativeMessage request) const;
    /// Whether reading may go on.
    bool handleReadError(const NativeReadError &error) const;

    std::FILE *m_input;
    std::FILE *m_output;
    std::chrono::milliseconds m_timeLimit;
};
