/*
 * Encodes an image to PNG at once, but decodes bytes on first request and keeps the result.
 */
#include "core/catalogue/PngImage.h"

#include <QBuffer>

PngImage::PngImage(const QImage &image) : m_image(image) {
    QBuffer buffer(&m_bytes);
    if (!image.isNull())
        image.save(&buffer, "PNG");
}

const QImage &PngImage::image() const {
    // A failed decode is kept too, as a null image, so it is not repeated.
    if (!m_image)
        m_image = m_bytes.isEmpty() ? QImage() : QImage::fromData(m_bytes, "PNG");
    return *m_image;
}

QImage resizedCopy(const QImage &image, int w, int h) {
    return image.isNull() ? QImage() : image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
