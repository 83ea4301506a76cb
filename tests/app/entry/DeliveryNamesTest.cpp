/*
 * Sends the delivery store names that do not fit its form and checks after each one that it gives
 * no marks, makes no folder and deletes nothing next door. A well-formed name then goes through
 * the full round: marksFor() gives a path, a file there stands for a launched link, dropLaunched()
 * takes that link off the list and forget() clears the folder.
 */
#include "app/entry/Deliveries.h"

#include "tests/support/Testing.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

QStringList names(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

// Any caller on the bus names its delivery, and forget() deletes the folder of that name.
TEST(Deliveries, ANameFromOutsideLeadsToNoFolderButOneOfItsOwn) {
    const QString folder = homePath("run/app/deliveries");
    writeFile(homePath("run/app/victim/kept"), "x");
    writeFile(homePath("run/kept"), "x");
    const Deliveries deliveries(folder);
    const QList<URL> links{url("https://a.example/")};

    // The last four come close to a sound name: a trailing newline, which a pattern ending in $
    // can let through, upper-case digits, 15 characters and 65 characters.
    const QString hostile[] = {"..",
                               "../victim",
                               "../..",
                               "",
                               "/",
                               "0123456789abcdef/../../victim",
                               "0123456789abcdef\n",
                               "0123456789ABCDEF",
                               "0123456789abcde",
                               QString(65, 'a')};
    for (const QString &name : hostile) {
        EXPECT_THAT(deliveries.marksFor(name, links), IsEmpty()) << name.toStdString();
        deliveries.forget(name);
        EXPECT_THAT(names(folder), IsEmpty()) << name.toStdString();
        EXPECT_TRUE(QFile::exists(homePath("run/app/victim/kept")) && QFile::exists(homePath("run/kept")))
            << name.toStdString();
    }

    const QString sound = "0123456789abcdef0123456789abcdef";
    const QByteArrayList marks = deliveries.marksFor(sound, links);
    ASSERT_EQ(marks.size(), 1);
    EXPECT_TRUE(marks[0].startsWith(QFile::encodeName(folder + '/' + sound + '/')));
    // An empty file is enough, since its being there is the whole message.
    writeFile(QFile::decodeName(marks[0]), "");
    QList<URL> resent = links;
    deliveries.dropLaunched(sound, resent);
    EXPECT_THAT(resent, IsEmpty());
    deliveries.forget(sound);
    EXPECT_THAT(names(homePath("run/app")), ElementsAre("deliveries", "victim"));
}
