#pragma once

#include "platform/text/Format.h"

QString translated(const char *text);
/// Fills a placeholder with its value, each in a direction of its own, so that no name can turn the words round it.
const FormatRenderer &directionIsolatingRenderer();

/// A text for the user, looked up under its English wording, with its placeholders filled. Write the literal at the
/// call, and a translator's comment on the line above after "//:", so that extraction finds both.
template <typename... Arguments>
QString localized(const char *text, const Arguments &...arguments) {
    return formatted(translated(text), {arguments...}, directionIsolatingRenderer());
}

/// A wording that means more than one thing. `key` keeps this meaning apart in the catalogues; the wording is what
/// shows when no catalogue has it.
QString localizedByKey(const char *key, const char *text);

/// Loads the English catalogue from a folder, and the one of the user's language over it.
void installTranslations(const QString &folder);
/// The code of the catalogue that is in use, such as "de"; "en" when there is none for the user's language.
QString interfaceLanguage();
