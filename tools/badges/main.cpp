// Writes a printable PNG badge for every account and operator of a clocking-service seed file, so
// the demo can be clocked through the scanner's "Open image" path or by showing a badge to a camera.
// Usage: ferntally-badges SEED.json OUTPUT-FOLDER

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

namespace fs = std::filesystem;

constexpr int kBadgeWidth = 900;
constexpr int kBadgeHeight = 420;
constexpr int kQuietZone = 40;

// A file name that keeps only letters, digits, '-' and '_', so a code never leaves the folder.
std::string safeFileName(const std::string& kind, const std::string& code) {
    std::string name = kind + "-";
    for (char c : code)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return name + ".png";
}

bool writeBadge(const fs::path& file, const std::string& code, const std::string& caption) {
    const ZXing::BitMatrix bars =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128).setMargin(0).encode(code, kBadgeWidth - 2 * kQuietZone, 200);
    QImage badge(kBadgeWidth, kBadgeHeight, QImage::Format_RGB32);
    badge.fill(Qt::white);
    for (int y = 0; y < bars.height(); ++y)
        for (int x = 0; x < bars.width(); ++x)
            if (bars.get(x, y))
                badge.setPixel(kQuietZone + x, kQuietZone + y, qRgb(0, 0, 0));
    QPainter painter(&badge);
    QFont font = painter.font();
    font.setPixelSize(34);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 260, kBadgeWidth, 60), Qt::AlignCenter, QString::fromStdString(code));
    font.setPixelSize(26);
    painter.setFont(font);
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRect(0, 320, kBadgeWidth, 60), Qt::AlignCenter, QString::fromStdString(caption));
    painter.end();
    return badge.save(QString::fromStdString(file.string()), "PNG");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ferntally-badges SEED.json OUTPUT-FOLDER\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    nlohmann::json seed;
    try {
        std::ifstream in(argv[1]);
        seed = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "ferntally-badges: the seed file cannot be read: " << e.what() << '\n';
        return 1;
    }
    const fs::path folder = argv[2];
    fs::create_directories(folder);
    int written = 0;
    try {
        for (const auto& account : seed.value("accounts", nlohmann::json::array())) {
            const std::string number = account.at("number").get<std::string>();
            written += writeBadge(folder / safeFileName("account", number), number, "Account " + number);
        }
        for (const auto& op : seed.value("operators", nlohmann::json::array())) {
            const std::string code = op.at("code").get<std::string>();
            written += writeBadge(folder / safeFileName("operator", code), code,
                                  op.value("name", "") + " (" + op.value("status", "") + ")");
        }
    } catch (const std::exception& e) {
        std::cerr << "ferntally-badges: " << e.what() << '\n';
        return 1;
    }
    std::cout << written << " badges written to " << fs::absolute(folder).string() << '\n';
    return 0;
}
