#include "app/store/LegacyImport.h"

#include "core/store/Store.h"
#include "core/store/StoreImport.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace {

constexpr int attempts = 4;
// Set with the imported rows, so that dying before the settings hear of it cannot import them twice.
const QString importedKey = "legacyImported";

} // namespace

void LegacyImport::run(const QString &path, Store &store) {
    for (int attempt = 1; store.metadata(importedKey).isEmpty(); ++attempt) {
        try {
            StoreImport::copy(path, store, StoreImport::Identity::merged, [&] { store.setMetadata(importedKey, "1"); });
        } catch (const SQLite::Exception &error) {
            // Each attempt has already waited for the lock.
            if (error.getErrorCode() != SQLITE_BUSY || attempt == attempts)
                throw;
        }
    }
}
