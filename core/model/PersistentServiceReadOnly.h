#pragma once

#include "core/model/PersistentContainer.h"

/// The main program's store as the picker and the widgets see it. It is never created or written from here.
class PersistentServiceReadOnly {
public:
    explicit PersistentServiceReadOnly(QString path) : m_path(std::move(path)) {}

    static const PersistentServiceReadOnly &instance();

    /// What the store holds now, or an empty store when it cannot be read. Keep it for as long as its objects are in
    /// use, and ask again to see later saves.
    std::unique_ptr<PersistentContainer> container() const;

private:
    QString m_path;
};
