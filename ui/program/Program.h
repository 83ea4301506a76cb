#pragma once

#include <QApplication>

#include <functional>

/// The application object of a program with windows, with its texts, theme, alerts and termination signals in place.
/// It runs on without a window, and ignores the command line.
class Program : public QApplication {
public:
    /// `identifier` is that of the program's desktop entry.
    Program(const char *executable, const QString &name, const QString &identifier);
};

/// What a program beside Nadrix puts on the screen.
class Companion {
public:
    virtual ~Companion() = default;

    /// At the start, and whenever the user starts the program again.
    virtual void present() = 0;
};

/// The whole of a companion's main(). A session has at most one process of each name.
int runCompanion(const char *executable, const QString &name, const std::function<std::unique_ptr<Companion>()> &make);
