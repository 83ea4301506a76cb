// A short write through the guarded file system, against the same write through SQLite's own.
#include "bench/harness/Timing.h"
#include "core/store/GuardedFiles.h"
#include "tests/support/Testing.h"

#include <QFile>
#include <SQLiteCpp/Database.h>

namespace {

/// As a link's history row is written: a transaction that adds a row, without waiting for the disk.
Measurement writer(const QString &path, const char *fileSystem) {
    const auto database = std::make_shared<SQLite::Database>(
        QFile::encodeName(path).constData(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 0, fileSystem);
    database->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; CREATE TABLE item (url TEXT)");
    return [database] {
        return timeOf([&] {
            database->exec("BEGIN IMMEDIATE");
            database->exec("INSERT INTO item VALUES ('https://work.test/a/link/of/usual/length')");
            database->exec("COMMIT");
        });
    };
}

Sides prepare() {
    return {.subject = writer(homePath("guarded.sqlite"), guardedFileSystem()),
            .baseline = writer(homePath("plain.sqlite"), nullptr)};
}

const Registration registration({.name = "store-guarded-write", .limit = 1.25, .prepare = prepare, .runs = 2001});

} // namespace
