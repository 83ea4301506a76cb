/*
 * Gives a test one database file that is opened while the fixture is built. After reopen(), what a
 * test reads has come from the file and not from objects left in memory.
 */
#pragma once

#include "core/model/PersistentContainer.h"
#include "core/store/Rows.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Testing.h"

/// A store on disk in the home folder.
class StoreFixture : public testing::Test {
protected:
    static QString path() { return homePath("local.sqlite"); }

    static std::unique_ptr<PersistentContainer> open() {
        return std::make_unique<PersistentContainer>(
            Store::open(path(), PersistentContainer::model(), Store::Access::readWrite));
    }

    void reopen() {
        // Closing comes first, so the file is never held by both containers, and objects of the
        // old one must be looked up again.
        container.reset();
        container = open();
    }

    ObjectContext &context() { return container->viewContext(); }
    NadrixSchemeHandler *web() { return NadrixSchemeHandler::find(context(), "https"); }
    QVariant query(const QString &sql) { return queryValue(container->store().database(), sql); }

    std::unique_ptr<PersistentContainer> container = open();
};
