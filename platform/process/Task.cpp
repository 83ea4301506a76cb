#include "platform/process/Task.h"

#include "platform/log/Logger.h"

#include <QScopeGuard>

namespace {

int running = 0;

Task<> watch(Task<> task) {
    ++running;
    const QScopeGuard ended([] { --running; });
    try {
        co_await task;
    } catch (const std::exception &error) {
        applicationLogger.fault("a task failed. %{public}s", error);
    }
}

} // namespace

void startTask(Task<> task) {
    watch(std::move(task));
}

int unfinishedTasks() {
    return running;
}
