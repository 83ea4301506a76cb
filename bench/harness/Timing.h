#pragma once

#include "bench/harness/Comparison.h"

#include <QStringList>

Duration timeOf(const std::function<void()> &work);

/// From the start of a program to its exit, with the given file as its input and its output dropped. No event loop
/// runs meanwhile, since its overhead on both sides would flatter the ratio. Throws unless the program succeeds.
Duration timeOfProgram(const QStringList &arguments, const QString &inputFile = "/dev/null");
