#pragma once

#include "platform/process/Task.h"

#include <functional>
#include <future>

/// Runs `work` on another thread. It must not throw.
Task<> runOnWorkerThread(std::function<void()> work);

/// Calls a function on another thread, with copies of the arguments, and gives its result or throws its failure. For
/// work that waits for the disk or computes for long; it must touch no object that the main thread uses.
template <typename Function, typename... Arguments>
auto inBackground(Function function, Arguments... arguments) -> Task<std::invoke_result_t<Function, Arguments...>> {
    using Call = std::packaged_task<std::invoke_result_t<Function, Arguments...>()>;
    const auto call = std::make_shared<Call>(std::bind_front(std::move(function), std::move(arguments)...));
    auto result = call->get_future();
    const std::function<void()> work = [call] { (*call)(); };
    co_await runOnWorkerThread(work);
    co_return result.get();
}
