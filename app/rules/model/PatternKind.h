#pragma once

#include <QString>

class NadrixHandler;

/// The pattern language of a handler.
enum class PatternSyntax { web, mail, phone, otherScheme, file, none };

PatternSyntax patternSyntax(const NadrixHandler *handler);

/// The words in which the editor speaks of a handler's patterns: as domains, phones or globs.
struct PatternKind {
    static PatternKind of(const NadrixHandler *handler);

    QString placeholder;
    QString addButton;
    QString sectionHeader;
    QString sheetTitle;
    QString menuItem;
};
