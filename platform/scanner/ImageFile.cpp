/*
 * Reads an image file through Qt into an owned 8-bit grey copy, whose pixels a Frame then views in
 * place.
 */
#include "platform/scanner/ImageFile.h"

namespace scanner {

std::optional<ImageFile> ImageFile::load(const QString& path) {
    QImage image;
    if (!image.load(path) || image.isNull())
        return std::nullopt;
    return fromImage(image);
}

ImageFile ImageFile::fromImage(const QImage& image) {
    return ImageFile(image.convertToFormat(QImage::Format_Grayscale8));
}

Frame ImageFile::frame() const {
    // Qt pads each row to four bytes, so the row stride is bytesPerLine, not width.
    return {grey_.constBits(), grey_.width(), grey_.height(), static_cast<int>(grey_.bytesPerLine()), 1};
}

} // namespace scanner
