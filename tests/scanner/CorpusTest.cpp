// Real photos of barcodes: the scanner's frame path must read every image that zxing-cpp's own
// ReadBarcode reads from the same pixels with its default hints, with the same text, and must read
// nothing in the images that hold no barcode.

#include "platform/scanner/Decoder.h"
#include "platform/scanner/ImageFile.h"
#include "tests/Corpora.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QDir>

#include <iostream>

namespace {

QDir corpus() {
    // The macro is pasted next to the literal, so FERNTALLY_CORPORA_DIR must expand to a string
    // literal.
    return QDir(QStringLiteral(FERNTALLY_CORPORA_DIR "/barcodes"));
}

struct Tally {
    int images = 0;
    int readByZxing = 0;
    int readByScanner = 0;
};

TEST(BarcodeCorpus, TheFramePathReadsEveryImageThatZxingReads) {
    FERNTALLY_CORPUS_OR_SKIP(corpus().exists(), corpus().path().toStdString());
    Tally total;
    // Subfolders are taken in name order. Those starting with "falsepositives" hold no barcodes
    // and are left to the second test.
    for (const QString& folder : corpus().entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (folder.startsWith(QStringLiteral("falsepositives")))
            continue;
        const QDir dir(corpus().filePath(folder));
        Tally tally;
        for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
            const auto image = scanner::ImageFile::load(dir.filePath(name));
            ASSERT_TRUE(image) << folder.toStdString() << "/" << name.toStdString();
            const scanner::Frame frame = image->frame();
            // ZXing's ReadBarcode, run with its default hints on the same bytes and row stride,
            // sets the baseline each image is judged against.
            const ZXing::Result reference = ZXing::ReadBarcode(ZXing::ImageView(
                frame.data, frame.width, frame.height, ZXing::ImageFormat::Lum, frame.rowStride));
            const std::optional<std::string> ours = scanner::decode(frame);
            ++tally.images;
            tally.readByZxing += reference.isValid();
            tally.readByScanner += ours.has_value();
            // Only images ReadBarcode reads are compared. Where it fails, the scanner may read or
            // not without failing the test, and its count is only printed.
            if (reference.isValid()) {
                EXPECT_EQ(ours, reference.text()) << folder.toStdString() << "/" << name.toStdString();
            }
        }
        std::cout << folder.toStdString() << ": " << tally.images << " images, ReadBarcode read "
                  << tally.readByZxing << ", the scanner read " << tally.readByScanner << "\n";
        total.images += tally.images;
        total.readByZxing += tally.readByZxing;
        total.readByScanner += tally.readByScanner;
    }
    std::cout << "all: " << total.images << " images, ReadBarcode read " << total.readByZxing
              << ", the scanner read " << total.readByScanner << "\n";
    // Without this, a corpus in which nothing is readable would pass every comparison above.
    EXPECT_GT(total.readByZxing, 0);
}

TEST(BarcodeCorpus, ImagesWithoutABarcodeReadNothing) {
    // Only this one false-positive folder is checked.
    const QDir dir(corpus().filePath(QStringLiteral("falsepositives-1")));
    FERNTALLY_CORPUS_OR_SKIP(dir.exists(), dir.path().toStdString());
    int images = 0;
    for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        const auto image = scanner::ImageFile::load(dir.filePath(name));
        ASSERT_TRUE(image) << name.toStdString();
        EXPECT_EQ(scanner::decode(image->frame()), std::nullopt) << name.toStdString();
        ++images;
    }
    std::cout << "falsepositives-1: " << images << " images, the scanner read 0 expected\n";
    // Fails an empty or misplaced folder instead of passing it with zero checks.
    EXPECT_GT(images, 0);
}

} // namespace
