#pragma once

#include <QStringList>
#include <QTemporaryDir>

/// File operations that throw an Error with the system's reason. They wait for the disk.
namespace Files {

/// Everything in the folder, hidden items too, sorted.
QStringList names(const QString &folder);
/// With the folders on the way. One that exists is no failure.
void createFolder(const QString &path);
/// How many bytes the user may still write there.
quint64 freeSpace(const QString &folder);

enum class Existing { refuse, replace };

// Whenever the program or the machine stops, the destination of these two is whole or as it was.

/// Only the user can read the copy.
void copy(const QString &source, const QString &destination, Existing existing = Existing::refuse);
/// Also to another file system. Refuses a name that is taken.
void move(const QString &source, const QString &destination);

void remove(const QString &path);
/// https://specifications.freedesktop.org/trash-spec/latest/
void moveToTrash(const QString &path);

} // namespace Files

/// A new folder that only the user can enter, and that goes with this object. It lies in `parent`, which is made
/// if need be and which only the user can enter either.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const QString &parent);

    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};
