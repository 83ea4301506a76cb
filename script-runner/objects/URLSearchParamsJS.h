#pragma once

#include "script-runner/objects/URLJS.h"

/// A live view of a link's query. Names and values are percent-encoded, as they stand in the link.
class URLSearchParamsJS : public NativeObject {
public:
    explicit URLSearchParamsJS(std::shared_ptr<URLJS> parent) : m_parent(std::move(parent)) {}

    const NativeClass &nativeClass() const override;

    /// None when the link has no query.
    std::optional<QStringList> getAll(const QString &name) const;
    /// Each name once, in the order of the query.
    QStringList keys() const;

private:
    void append(const QString &name, const QString &value);
    void remove(const QString &name);
    void set(const QString &name, const QString &value);
    std::optional<QString> get(const QString &name) const;
    bool has(const QString &name) const;

    bool hasQuery() const;
    QList<URLQueryItem> items() const;

    std::shared_ptr<URLJS> m_parent;
};
