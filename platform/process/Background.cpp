#include "platform/process/Background.h"

#include <QCoroFuture>
#include <QPromise>
#include <QThreadPool>

Task<> runOnWorkerThread(std::function<void()> work) {
    const auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const QFuture<void> finished = promise->future();
    QThreadPool::globalInstance()->start([promise, work] {
        work();
        promise->finish();
    });
    co_await finished;
}
