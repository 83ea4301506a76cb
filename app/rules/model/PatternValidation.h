#pragma once

#include "app/rules/model/PatternKind.h"

/// What is wrong with a normalised pattern, as a sentence; empty when nothing is.
QString patternProblem(const QString &pattern, PatternSyntax syntax);
