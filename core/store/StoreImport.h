#pragma once

#include <QString>

#include <functional>

class Store;

/// Takes the rows of the store's own tables and columns out of a database that need not be trusted. Nothing of that
/// database's schema comes along: no trigger, view, index or setting of it ever runs in the store.
namespace StoreImport {

enum class Identity {
    /// Identifiers are shifted past those that the store has used.
    merged,
    /// Into a new store, which takes the database's identifiers and its name for object links as they are.
    kept,
};

/// In one transaction, with `alsoWrite` inside it. Columns that the database lacks take their defaults, and so does a
/// NULL. Throws an Error that says why for a missing table, a view in place of one, a value of the wrong type, an
/// identifier that the store could not grow from or a reference to a row that is not there; the store is then as it
/// was.
void copy(const QString &path, Store &store, Identity identity, const std::function<void()> &alsoWrite = {});

} // namespace StoreImport
