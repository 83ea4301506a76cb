/*
 * Stores a PngImage as its bytes in a BLOB column, using the QByteArray coding to write them.
 */
#pragma once

#include "core/catalogue/PngImage.h"
#include "core/store/ColumnCoding.h"

template <>
struct ColumnCoding<PngImage> {
    static constexpr const char *type = "BLOB";
    static QVariant encode(const PngImage &value) { return ColumnCoding<QByteArray>::encode(value.bytes()); }
    static PngImage decode(const QVariant &value) { return PngImage(value.toByteArray()); }
};
