#include "app/store/UnsavedChanges.h"

#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/NadrixURLShortener.h"
#include "core/model/PersistentContainer.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Testing.h"

TEST(UnsavedChanges, NameWhatASaveWouldWriteAndNothingElse) {
    const auto container = PersistentContainer::inMemory();
    ObjectContext &objects = container->viewContext();
    auto *web = addSchemeHandler(objects);
    auto *mail = addSchemeHandler(objects, "mailto");
    auto *app = addApp(web, "/usr/bin/true");
    app->name = "Work Browser";
    auto *untouched = addRule(web);
    untouched->name = "Old";
    auto *group = objects.insert<NadrixFileGroupHandler>();
    group->name = "Notes";
    objects.save();
    EXPECT_EQ(describeUnsavedChanges(objects), "");

    addRule(web)->name = "Work";
    addRule(web);
    app->launchActivates = false;
    objects.remove(group);
    mail->enabled = true;
    objects.insert<NadrixURLShortener>();
    EXPECT_EQ(describeUnsavedChanges(objects), "a rule without a name, other settings, the application “Work Browser”, "
                                               "the removal of the file group “Notes”, the rule “Work”, the settings "
                                               "of mailto links");
}
