/*
 * Opens the store file for reading at each request and gives the caller a container of its own,
 * with an empty in-memory one as the fallback.
 */
#include "core/model/PersistentServiceReadOnly.h"

#include "core/application/Application.h"
#include "platform/log/Logger.h"

const PersistentServiceReadOnly &PersistentServiceReadOnly::instance() {
    // The path is put together once, at the first call.
    static const PersistentServiceReadOnly service(Application::groupContainerPath() + '/' +
                                                   PersistentContainer::storeFileName);
    return service;
}

std::unique_ptr<PersistentContainer> PersistentServiceReadOnly::container() const {
    // Opened anew each time: a restored backup is another file under the same name.
    try {
        // The container is built inside the try as well, since its constructor may also throw.
        return std::make_unique<PersistentContainer>(
            Store::open(m_path, PersistentContainer::model(), Store::Access::readOnly));
    } catch (const std::exception &error) {
        constexpr Logger logger{"PersistentServiceReadOnly"};
        logger.error("failed to open the store. %{public}s", error);
        logger.error("Using an empty in-memory database because the read-only store was unavailable");
        // Callers thus get a container even after a failure and need no null check.
        return PersistentContainer::inMemory();
    }
}
