#include "app/store/PersistentService.h"

#include "app/store/ConfigurationManager.h"
#include "core/application/Application.h"
#include "core/store/Rows.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Testing.h"

class PersistentServiceTest : public testing::Test {
protected:
    std::unique_ptr<PersistentService> open() { return std::make_unique<PersistentService>(folder, settings); }

    /// Leaves a store with one web handler, one application and a rule that selects it.
    void writeStore(const QString &appPath) {
        const auto service = open();
        auto *handler = addSchemeHandler(service->viewContext());
        addRule(handler, {}, {addApp(handler, appPath)});
        service->viewContext().save();
    }

    static void execute(const QString &path, const char *sql) {
        SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec(sql);
    }

    ConfigurationManager &settings = ConfigurationManager::shared();
    const QString folder = Application::getApplicationSupportURL();
    const QString store = folder + "/local.sqlite";
    const QString legacy = folder + "/db.sqlite";
};

TEST_F(PersistentServiceTest, ABadStoreIsLeftAloneAndWorkGoesOnInMemory) {
    writeStore("/a");
    const QByteArray sound = readFile(store);
    const std::pair<const char *, std::function<void()>> damages[] = {
        {"cut in half", [&] { writeFile(store, sound.left(sound.size() / 8192 * 4096)); }},
        {"cut inside the last page", [&] { writeFile(store, sound.chopped(512)); }},
        {"cut to one byte", [&] { writeFile(store, sound.left(1)); }},
        {"garbage", [&] { writeFile(store, QByteArray(8192, 'x')); }},
        {"a page overwritten", [&] { writeFile(store, sound.chopped(4096) + QByteArray(4096, '\xff')); }},
        {"newer", [&] { execute(store, "PRAGMA user_version = 2"); }},
        {"a column missing", [&] { execute(store, "ALTER TABLE NadrixHistoryItem DROP COLUMN ruleName"); }},
        {"foreign", [&] { execute(writeFile(store, ""), "CREATE TABLE other (a)"); }},
        {"unreadable", [&] { QFile::remove(store), QDir().mkdir(store); }},
    };
    for (const auto &[what, damage] : damages) {
        SCOPED_TRACE(what);
        writeFile(store, sound);
        damage();
        const QByteArray before = readFile(store);
        AlertRecorder alerts;
        {
            const auto service = open();
            EXPECT_TRUE(service->isInRecoveryMode());
            addSchemeHandler(service->viewContext());
            service->viewContext().save();
        }
        EXPECT_THAT(alerts.texts(), testing::ElementsAre(Includes(store)));
        EXPECT_TRUE(readFile(store) == before);
    }
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x77, 0);
}

TEST_F(PersistentServiceTest, ThePreviousDatabaseIsImportedOnceBesideWhatIsThere) {
    writeStore("/old");
    QFile::rename(store, homePath("old"));
    writeStore("/new");
    QFile::rename(homePath("old"), legacy);
    execute(legacy, "ALTER TABLE NadrixHandlerApp DROP COLUMN launchActivates; DROP TABLE NadrixMetadata");
    const QByteArray before = readFile(legacy);

    for (int launch = 0; launch < 2; ++launch) {
        // The second launch is one that died before it could set the key.
        settings.v3MigrationCompleted = false;
        const auto service = open();
        const auto handlers = service->viewContext().fetch<NadrixHandler>();
        ASSERT_EQ(handlers.size(), 1);
        ASSERT_EQ(handlers[0]->apps().size(), 2);
        const auto *imported = *handlers[0]->rules().first()->selectedApps().begin();
        EXPECT_EQ(imported->path(), "/old");
        EXPECT_TRUE(imported->launchActivates());
        EXPECT_TRUE(settings.v3MigrationCompleted());
    }
    EXPECT_TRUE(readFile(legacy) == before);
}

TEST_F(PersistentServiceTest, ADatabaseOfAnotherLayoutIsReportedAndNothingOfItIsTaken) {
    execute(legacy, "CREATE TABLE NadrixFocusHint (id, name); INSERT INTO NadrixFocusHint VALUES (1, 'Work')");
    AlertRecorder alerts;
    const auto service = open();
    EXPECT_THAT(alerts.texts(), testing::ElementsAre(Includes(legacy)));
    EXPECT_FALSE(service->isInRecoveryMode());
    EXPECT_TRUE(service->viewContext().fetch<NadrixFocusHint>().isEmpty());
    EXPECT_FALSE(settings.v3MigrationCompleted());
}
