#pragma once

#include "platform/url/URL.h"
#include "ui/theme/Label.h"

#include <QStringList>

#include <functional>

/// Inline Markdown as rich text: bold, bold italic, code spans and links, with line breaks kept. `values` fill the
/// "%@" placeholders afterwards, so that nothing in them is read as markup.
QString markdownToHtml(const QString &markdown, const QStringList &values = {});

/// A wrapping label of such text, whose links open through the system.
Label *markdownLabel(const QString &markdown, const QStringList &values = {}, TextStyle style = TextStyle::body,
                     Tone tone = Tone::primary);

Label *link(const QString &name, const QString &title, const URL &destination);

/// Hands a link or a file to the system's default application for it; a failure shows an alert.
void openWithSystem(const URL &url);

/// Opens a page of the installed help the way that the program has set, and otherwise through the system.
void openHelp(const URL &page);
/// For the main program, which is the system's default for web pages and would offer the page in its chooser.
void setHelpOpener(std::function<void(const URL &page)> opener);
