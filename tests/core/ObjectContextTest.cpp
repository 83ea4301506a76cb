#include "core/store/EditOperation.h"
#include "tests/core/StoreFixture.h"

class ObjectContextTest : public StoreFixture {
protected:
    ObjectContextTest() { context().save(); }

    NadrixHandlerApp *app = addApp(addSchemeHandler(context()), "/a");
    NadrixHandlerRule *rule = addRule(web(), {"a.test"}, {app});
};

TEST_F(ObjectContextTest, RollbackUndoesEditsInsertionsAndRemovals) {
    auto *added = addRule(web());
    rule->name = "edited";
    context().remove(app);

    context().rollback();

    EXPECT_TRUE(added->isDeleted());
    EXPECT_EQ(web()->rules(), QList{rule});
    EXPECT_EQ(web()->apps(), QList{app});
    EXPECT_EQ(rule->name(), "");
    EXPECT_EQ(rule->selectedApps(), QSet{app});
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(ObjectContextTest, ANestedEditLastsOnlyWhenEveryLevelSaves) {
    for (const bool savesOuter : {false, true}) {
        const auto outer = EditOperation<NadrixHandlerRule>::editing(rule, context());
        const auto inner = EditOperation<NadrixFocusHint>::creating(*outer.childContext);
        inner.childObject->name = "Work";
        inner.childContext->save();
        outer.childObject->focusHint = outer.childContext->objectFor(inner.childObject);
        EXPECT_TRUE(context().fetch<NadrixFocusHint>().isEmpty());

        savesOuter ? outer.childContext->save() : outer.childContext->rollback();
        EXPECT_EQ(query("SELECT count(*) FROM NadrixFocusHint"), 0);
        context().save();
        EXPECT_EQ(query("SELECT h.name FROM NadrixHandlerRule JOIN NadrixFocusHint h ON h.id = focusHint").toString(),
                  savesOuter ? "Work" : "");
    }
}

TEST_F(ObjectContextTest, AChildSeesUnsavedChangesAndHandsBackOnlyItsOwn) {
    rule->name = "unsaved";
    const auto edit = EditOperation<NadrixHandlerRule>::editing(rule, context());
    EXPECT_EQ(edit.childObject->name(), "unsaved");

    rule->name = "changed meanwhile";
    edit.childObject->disabled = true;
    edit.childContext->remove(edit.childContext->objectFor(app));
    edit.childContext->save();

    EXPECT_EQ(rule->name(), "changed meanwhile");
    EXPECT_TRUE(rule->disabled());
    EXPECT_TRUE(app->isDeleted());
}

TEST_F(ObjectContextTest, AnEditOfSomethingRemovedMeanwhileFailsWhole) {
    const auto edit = EditOperation<NadrixHandlerRule>::creating(context());
    edit.childObject->handler = edit.childContext->objectFor(web());
    context().remove(web());

    EXPECT_THROW(edit.childContext->save(), Error);
    EXPECT_TRUE(context().fetch<NadrixHandlerRule>().isEmpty());
}

TEST_F(ObjectContextTest, ObjectsSignalAtOnceAndTheContextOncePerTurn) {
    processEvents();
    int ofRule = 0, ofContext = 0;
    QObject::connect(rule, &Observable::changed, [&] { ++ofRule; });
    QObject::connect(&context(), &Observable::changed, [&] { ++ofContext; });

    rule->name = "a";
    rule->name = "a";
    const auto edit = EditOperation<NadrixHandlerRule>::editing(rule, context());
    edit.childObject->name = "b";
    edit.childContext->save();
    EXPECT_EQ(ofRule, 2);

    processEvents();
    EXPECT_EQ(ofContext, 1);
}
