#pragma once

#include <QToolButton>

/// A quiet square button that never takes the keyboard.
class SymbolButton : public QToolButton {
public:
    SymbolButton(const QString &symbolName, const QString &title, int side, QWidget *parent);
};
