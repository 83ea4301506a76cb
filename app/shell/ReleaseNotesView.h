#pragma once

#include <QWidget>

/// What changed in each version, newest first.
class ReleaseNotesView : public QWidget {
public:
    ReleaseNotesView();
};
