#pragma once

#include "platform/url/URL.h"
#include "script-runner/bridge/NativeObject.h"

/// A link as scripts see it. Its properties are named like a browser's, but mean what `URLComponents` means.
class URLJS : public NativeObject, public std::enable_shared_from_this<URLJS> {
public:
    explicit URLJS(const URL &url) : m_components(url.components()) {}
    /// A text that is no URL gives an object without parts.
    explicit URLJS(const QString &string) { setHref(string); }

    const NativeClass &nativeClass() const override;

    URLComponents &components() { return m_components; }
    /// None when the parts form no URL.
    std::optional<URL> url() const { return URL::fromComponents(m_components); }

private:
    using Text = URLComponents::Part;

    Text href() const;
    void setHref(const Text &text);
    Text host() const;
    void setHost(const Text &text);
    Text port() const;
    void setPort(const Text &text);
    void setProtocol(const Text &text);
    void setPathname(const Text &text);
    TemporaryObject searchParams();
    void setSearchParams(const NativeArguments &value);

    URLComponents m_components;
};
