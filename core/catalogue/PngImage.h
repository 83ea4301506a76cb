#pragma once

#include <QImage>

/// An image kept as PNG bytes and decoded only when it is first drawn.
class PngImage {
public:
    PngImage() = default;
    explicit PngImage(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    explicit PngImage(const QImage &image);

    const QByteArray &bytes() const { return m_bytes; }
    const QImage &image() const;
    /// Also true for bytes that are no image.
    bool isNull() const { return image().isNull(); }

    bool operator==(const PngImage &other) const { return m_bytes == other.m_bytes; }

private:
    QByteArray m_bytes;
    mutable std::optional<QImage> m_image;
};

/// The image scaled to exactly this size.
QImage resizedCopy(const QImage &image, int w, int h);
