/*
 * Gives the Safari code its own exception type and logger.
 */
#pragma once

#include "platform/log/Logger.h"

class SafariError : public Error {
public:
    using Error::Error;
};

namespace Safari {

inline constexpr Logger logger{"Safari"};

} // namespace Safari
