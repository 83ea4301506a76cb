#pragma once

#include <QList>

/// Lines `first` to `first + removed - 1` of a list give way to `inserted`. A source that knows what it changed hands
/// these to its ListEditor, so that a long list is not compared whole.
template <typename T>
struct ListSplice {
    qsizetype first = 0;
    qsizetype removed = 0;
    QList<T> inserted;
};
