#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QCoroTimer>

/// A coroutine. It starts running when it is called, takes its arguments by value, and after each wait checks that
/// what it works on still exists.
template <typename T = void>
using Task = QCoro::Task<T>;

/// Lets a task run on without waiting for it. A failure that it does not handle itself is logged, not lost.
void startTask(Task<> task);

/// Those of startTask() that have not ended yet.
int unfinishedTasks();
