/*
 * Subscribes the callback before its first run, so a change made during that run reaches it too.
 */
#include "platform/observation/Observable.h"

void Observable::observe(const QObject *context, const std::function<void()> &update) const {
    connect(this, &Observable::changed, context, update);
    update();
}
