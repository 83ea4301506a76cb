/*
 * Sets up a flat icon button of fixed size, whose title appears as its tooltip and is its name for
 * assistive tools.
 */
#include "app/chooser/SymbolButton.h"

#include "ui/theme/Symbols.h"

SymbolButton::SymbolButton(const QString &symbolName, const QString &title, int side, QWidget *parent)
    : QToolButton(parent) {
    setIcon(symbol(symbolName, Tone::secondary));
    setIconSize({14, 14});
    setFixedSize(side, side);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(title);
    setToolTip(title);
}
