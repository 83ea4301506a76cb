#pragma once

#include <QStringList>

class NadrixHandlerApp;

/// What picks a row of the chooser. Both texts are empty for a row without a key.
struct RowKey {
    QString character;
    QString hint;
};

/// A key for each entry: the first character of its own, or else the digit of its place unless an entry took that.
QList<RowKey> rowKeys(const QList<NadrixHandlerApp *> &apps);

/// The first row with exactly this key or, failing that, with this key in the other letter case; -1 for none.
int rowForTypedText(const QList<RowKey> &keys, const QString &text);
