#pragma once

#include "platform/lzfse/Output.h"

namespace Lzfse {

/// Runs the instructions of a "bvxn" block, which other encoders write for short input.
void decodeLzvn(QByteArrayView payload, Output &output);

} // namespace Lzfse
