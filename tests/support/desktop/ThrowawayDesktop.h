#pragma once

#include <QTemporaryDir>

/// A desktop of its own for this process and its children: home and XDG folders, a session bus and, if asked, an X
/// server with a window manager. It shares the machine's file types, icons and fonts, but none of its applications.
///
/// Create it before anything reads the environment. At its end, every process that was started on it is killed.
class ThrowawayDesktop {
public:
    enum class Display { none, xvfb };

    explicit ThrowawayDesktop(Display display);
    ~ThrowawayDesktop();

private:
    void createFolders() const;
    void startBus() const;
    void startDisplay() const;
    void killProcesses() const;

    QTemporaryDir m_root;
};
