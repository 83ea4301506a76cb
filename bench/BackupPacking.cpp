/*
 * Measures packing a folder with one history store into an archive, against gzip at level 6
 * compressing the same store. The store is filled and closed first, then packed once to compare
 * the sizes, and that check must pass before the two timed sides are handed over. An archive that
 * is quick to write but too large therefore ends in an error, not in a time.
 */
#include "bench/harness/Timing.h"
#include "core/model/PersistentContainer.h"
#include "platform/archive/Archive.h"
#include "platform/files/Files.h"
#include "tests/support/Testing.h"

#include <QRandomGenerator>

namespace {

constexpr qint64 storeSize = 20'000'000;
// Largest archive as a multiple of gzip's output: if gzip gives 4,000,000 bytes, 5,000,000 still
// pass and one more byte throws.
constexpr double sizeLimit = 1.25;

HistoryItemPtr someItem(QRandomGenerator &random, const QDateTime &time) {
    static const QStringList words = QString("docs news issues pull release notes search video article wiki shop cart "
                                             "team project review design report travel recipe weather")
                                         .split(' ');
    const auto word = [&] { return words[random.bounded(int(words.size()))]; };
    const QString link = QString("https://%1.%2.example/%3/%4-%5?id=%6")
                             .arg(word(), word(), word(), word(), word(), QString::number(random.generate64(), 36));
    const auto item = std::make_shared<NadrixHistoryItem>();
    item->url = url(link);
    item->timestamp = time;
    item->launchKind = random.bounded(4) ? "auto" : "userPicked";
    item->ruleName = word();
    item->targetAppName = "Work Browser";
    item->targetAppBundleId = "org.example.Work";
    item->sourceApp = "/usr/share/applications/org.example." + word() + ".desktop";
    return item;
}

void fillStore(const QString &path) {
    PersistentContainer container(Store::open(path, PersistentContainer::model(), Store::Access::readWrite));
    // The default seed is fixed, so the generator gives the same sequence every time.
    QRandomGenerator random;
    for (auto time = QDateTime::fromSecsSinceEpoch(1'700'000'000); QFileInfo(path).size() < storeSize;) {
        QList<HistoryItemPtr> items;
        // Each item is 0 to 599,999 ms later than the one before, across batches too, so the times
        // never run backwards.
        while (items.size() < 500)
            items.append(someItem(random, time = time.addMSecs(random.bounded(600'000))));
        container.history().record(items);
    }
}

Sides prepare() {
    const QString folder = homePath("backup"), store = folder + "/local.sqlite", archive = homePath("archive");
    Files::createFolder(folder);
    fillStore(store);
    const auto pack = [=] {
        // Outside the timing, so deleting the previous archive does not count.
        QFile::remove(archive);
        return timeOf([&] { Archive::write(archive, folder); });
    };

    pack();
    const qint64 ours = QFileInfo(archive).size(), theirs = run({"gzip", "-6", "-c", store}).standardOutput.size();
    std::printf("  %lld bytes pack to %lld, with gzip to %lld\n", QFileInfo(store).size(), ours, theirs);
    if (double(ours) > sizeLimit * double(theirs))
        throw Error("The archive is too large.");
    return {.subject = pack, .baseline = [store] { return timeOfProgram({"gzip", "-6"}, store); }};
}

const Registration registration({.name = "backup-packing", .limit = 1, .prepare = prepare, .runs = 9});

} // namespace
