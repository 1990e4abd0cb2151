/*
 * Draws badges and names their files. symbolFor tries Code 128 and falls back to a QR code.
 * writeBadge centres the resulting module matrix near the top of a white image, writes the code
 * and the caption in two text bands below it, and saves the image as a PNG. safeFileName maps a
 * code to a file name of letters, digits, '-' and '_'.
 */
#include "tools/badges/BadgeWriter.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <cctype>
#include <exception>

namespace badges {
namespace {

// Layout in pixels: the symbol begins kQuietZone (40) from the top and is kBarHeight (200) high,
// so it ends at 240, above the text bands at 260 and 320. A Code 128 symbol is asked for 900 - 2 *
// 40 = 820 pixels of width.
constexpr int kBadgeWidth = 900;
constexpr int kBadgeHeight = 420;
constexpr int kQuietZone = 40;
constexpr int kBarHeight = 200;

// Code 128 where the code is ASCII, as most scanners read it at a glance; a QR code in UTF-8 for any
// other code, since Code 128 holds ASCII only. Throws when neither can hold the code.
ZXing::BitMatrix symbolFor(const std::string& code) {
    try {
        return ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128)
            .setMargin(0)
            .encode(code, kBadgeWidth - 2 * kQuietZone, kBarHeight);
    } catch (const std::exception&) {
        // The QR code is asked for as a 200 by 200 square, the height the bars would have had.
        return ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
            .setMargin(0)
            .setEncoding(ZXing::CharacterSet::UTF8)
            .encode(code, kBarHeight, kBarHeight);
    }
}

} // namespace

// Each character outside letters, digits, '-' and '_' becomes '_'; for example ("account", "A/1
// b") gives "account-A_1_b.png".
std::string safeFileName(const std::string& kind, const std::string& code) {
    std::string name = kind + "-";
    for (char c : code)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return name + ".png";
}

bool writeBadge(const std::string& pngPath, const std::string& code, const std::string& caption) {
    ZXing::BitMatrix bars;
    try {
        bars = symbolFor(code);
    } catch (const std::exception&) {
        return false;
    }
    // Centres the symbol horizontally; a QR code 200 wide starts at (900 - 200) / 2 = 350.
    const int left = (kBadgeWidth - bars.width()) / 2;
    QImage badge(kBadgeWidth, kBadgeHeight, QImage::Format_RGB32);
    badge.fill(Qt::white);
    // Sets one black pixel for each set module, shifted down by the quiet zone; every other pixel
    // keeps the white fill.
    for (int y = 0; y < bars.height(); ++y)
        for (int x = 0; x < bars.width(); ++x)
            if (bars.get(x, y))
                badge.setPixel(left + x, kQuietZone + y, qRgb(0, 0, 0));
    QPainter painter(&badge);
    QFont font = painter.font();
    font.setPixelSize(34);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The code is drawn in the band from 260 to 320 and the caption in grey from 320 to 380, both
    // below the symbol.
    painter.drawText(QRect(0, 260, kBadgeWidth, 60), Qt::AlignCenter, QString::fromStdString(code));
    font.setPixelSize(26);
    painter.setFont(font);
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRect(0, 320, kBadgeWidth, 60), Qt::AlignCenter, QString::fromStdString(caption));
    painter.end();
    // Returns save's own result, so a path that cannot be written gives false.
    return badge.save(QString::fromStdString(pngPath), "PNG");
}

} // namespace badges
