/*
 * Starts the default application through GIO and calls back only on failure; success is silent.
 */
#include "platform/workspace/OpenURL.h"

#include "platform/workspace/GLibSupport.h"

#include <memory>

void Workspace::openURL(const QString &url, const std::function<void(const Error &)> &onFailure) {
    using Callback = std::function<void(const Error &)>;
    const auto finish = [](GObject *, GAsyncResult *result, void *data) {
        // Owns the heap copy made below, which outlives openURL(), and frees it on success as well
        // as on failure.
        const std::unique_ptr<Callback> callback(static_cast<Callback *>(data));
        g_autoptr(GError) error = nullptr;
        if (!g_app_info_launch_default_for_uri_finish(result, &error))
            (*callback)(Error(error->message));
    };
    g_app_info_launch_default_for_uri_async(url.toUtf8(), nullptr, nullptr, finish, new Callback(onFailure));
}
