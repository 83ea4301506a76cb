#pragma once

#include <QString>

class Store;

/// Takes over the database of the previous major version.
namespace LegacyImport {

inline constexpr char fileName[] = "db.sqlite";

/// Copies everything into the store in one transaction, at most once for each store, and leaves the file in place.
/// Columns that it lacks take their defaults. Throws when it lacks one of the tables, is damaged or stays busy.
void run(const QString &path, Store &store);

} // namespace LegacyImport
