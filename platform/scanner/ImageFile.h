#pragma once
// An image file as a source of one frame: loaded with Qt and converted to 8-bit grey, whose pixels
// the ImageFile owns and whose frame() views them. Loading works on any thread (QImage is reentrant).

#include "platform/scanner/Frame.h"

#include <QImage>
#include <QString>

#include <optional>

namespace scanner {

class ImageFile {
public:
    // Nothing when the file is missing or is not an image Qt can read.
    static std::optional<ImageFile> load(const QString& path);
    static ImageFile fromImage(const QImage& image);

    // Valid while this ImageFile lives.
    Frame frame() const;
    const QImage& grey() const { return grey_; }

private:
    explicit ImageFile(QImage grey) : grey_(std::move(grey)) {}

    QImage grey_;
};

} // namespace scanner
