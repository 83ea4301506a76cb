// The checks of a restore, up to the question to the user, against making the backup of the same store.
#include "app/backups/model/BackupArchive.h"
#include "bench/harness/Timing.h"
#include "core/model/PersistentContainer.h"
#include "platform/defaults/UserDefaults.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Testing.h"

namespace {

constexpr int historyItems = 1'000'000;

struct LargeStore {
    LargeStore() {
        QDir().mkpath(dataPath);
        {
            // The inner block closes the store before it is packed.
            const auto store = Store::open(storePath, PersistentContainer::model(), Store::Access::readWrite);
            fillHistory(*store, historyItems);
        }
        archive = writeBackupArchive(storePath, BackupInfo::current(), folders).path;
        std::printf("  %lld bytes of store pack to %lld\n", QFileInfo(storePath).size(), QFileInfo(archive).size());
    }

    // Built before the constructor's body runs, in the order of declaration: storePath needs
    // dataPath, and folders needs both dataPath and defaults, so this order must stay.
    const QString dataPath = homePath("data"), storePath = dataPath + "/local.sqlite";
    UserDefaults defaults{homePath("defaults.ini")};
    const BackupFolders folders{dataPath, CloudFolder(defaults)};
    QString archive;
};

Sides prepare() {
    const auto store = std::make_shared<LargeStore>();
    return {.subject =
                [store] {
                    return timeOf([&] {
                        // The result is a temporary, so freeing it falls within the measured time.
                        if (checkRestore(store->archive, store->dataPath)->database.isEmpty())
                            throw Error("The restore gave no database.");
                    });
                },
            .baseline =
                [store] {
                    return timeOf([&] {
                        // Under its own name each time.
                        BackupInfo info = BackupInfo::current();
                        static qint64 run = 0;
                        // The counter outlives the call, so two runs that both begin at timestamp
                        // 1000 get 1001 and 1002. It is at least 1, which also keeps the name
                        // apart from that of the archive made in LargeStore: the restores read
                        // that one, and the removal below must not take it.
                        info.timestamp += ++run;
                        QFile::remove(writeBackupArchive(store->storePath, info, store->folders).path);
                    });
                }};
}

const Registration registration({.name = "backup-restore", .limit = 1.5, .prepare = prepare, .runs = 5});

} // namespace
