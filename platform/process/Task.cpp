#include "platform/process/Task.h"

#include "platform/log/Logger.h"

namespace {

Task<> watch(Task<> task) {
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
