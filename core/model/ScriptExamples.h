#pragma once

#include <QList>
#include <QString>

/// An item of a script editor's Examples menu.
struct ScriptExample {
    QString title;
    QString script;
};

namespace ScriptExamples {

/// For clean-up and rule scripts, which see `ctx`.
QList<ScriptExample> webCleanUp();
/// For the rewrite script of a webmail entry, which sees `url`.
QList<ScriptExample> mailRewrites();

} // namespace ScriptExamples
