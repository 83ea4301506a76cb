#pragma once

#include "app/rules/model/PatternKind.h"

class QWidget;

/// A few lines that show a pattern language by example.
QWidget *patternHelp(PatternSyntax syntax);
