#pragma once

#include <QList>
#include <QString>

class ObjectContext;

/// Code in a store that runs on links: the scripts of handlers, rules and applications.
struct StoredScript {
    /// What it belongs to, as the settings name it.
    QString owner;
    QString code;
};

QList<StoredScript> scriptsOf(const ObjectContext &context);

/// The owners of those scripts in `brought` whose code `held` lacks, each once.
QStringList scriptsNotHeld(const QList<StoredScript> &brought, const QList<StoredScript> &held);
