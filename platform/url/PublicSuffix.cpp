#include "platform/url/PublicSuffix.h"

#include <QRegularExpression>

#include <libpsl.h>

bool isIPAddress(const QString &host) {
    static const QRegularExpression address(R"(^\d+(\.\d+){3}$|:)");
    return host.contains(address);
}

QString registrableDomain(const QString &host) {
    if (host.isEmpty() || isIPAddress(host))
        return {};
    // The list package is newer than the library's own copy; libpsl takes whichever is more recent.
    static const psl_ctx_t *const list = [] {
        const psl_ctx_t *latest = psl_latest(nullptr);
        return latest ? latest : psl_builtin();
    }();
    const QByteArray name = host.toLower().toUtf8();
    const char *domain = psl_registrable_domain(list, name.constData());
    return domain ? QString::fromUtf8(domain) : QString();
}
