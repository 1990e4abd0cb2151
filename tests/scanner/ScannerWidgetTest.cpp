/*
 * Tests a screen that decodes a barcode from a camera or from an image file the user opens, and
 * the Qt host that lays that screen over a window when a BarcodeScanner asks for a scan. Before
 * each test the fixture writes three files to a temporary directory: an image with a drawn
 * barcode, an image with none, and a text file named like a PNG. Tests pass these paths to
 * openImage and record every answered signal. Host tests install a QtScannerHost globally and pump
 * the main queue until the screen appears or the scan's future is ready, and TearDown uninstalls
 * that host. main picks the offscreen Qt platform when none is set, so widgets can be shown
 * without a display.
 */
#include "platform/scanner/ScannerWidget.h"
#include "BarcodeImages.h"
#include "platform/scanner/BarcodeScanner.h"
#include "platform/scanner/QtScannerHost.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>

namespace {

using scanner::ScannerWidget;
using namespace std::chrono_literals;

// A PNG of the frame's luminance.
QString savePng(const QTemporaryDir& dir, const QString& name, const scanner::Frame& frame) {
    // Flattens the frame into an 8-bit gray image one pixel at a time, reading the byte at y *
    // rowStride + x * pixelStride so padded rows or interleaved samples are skipped; for example,
    // with a row stride of 640 and a pixel stride of 1, pixel (3, 2) is byte 1283.
    QImage image(frame.width, frame.height, QImage::Format_Grayscale8);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            image.scanLine(y)[x] = frame.data[y * frame.rowStride + x * frame.pixelStride];
    const QString path = dir.filePath(name);
    // A failed save is recorded but does not stop SetUp, so the path is still returned and the
    // tests that open it fail later.
    EXPECT_TRUE(image.save(path));
    return path;
}

class ScannerScreenTest : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        testframes::LumaBuffer badge({640, 480, 1, 0});
        // The Code128 text OP-1234 is the answer every successful image test expects back.
        badge.drawBarcode(ZXing::BarcodeFormat::Code128, "OP-1234", 480, 120);
        badgePath = savePng(dir, QStringLiteral("badge.png"), badge.frame());
        // Nothing is drawn on this image, so it decodes as an image but holds no barcode.
        testframes::LumaBuffer wall({640, 480, 1, 0}, 200);
        wallPath = savePng(dir, QStringLiteral("wall.png"), wall.frame());
        // The name ends in .png but the bytes are text, so opening it gets past finding the file
        // and fails at reading it as an image.
        notAnImagePath = dir.filePath(QStringLiteral("notes.png"));
        QFile notes(notAnImagePath);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("these are not pixels");
    }

    // Records every answer the widget gives.
    void watch(ScannerWidget& widget) {
        // The answered signal carries the decoded text, or no value when the screen closes without
        // a result, as the cancel-button test shows.
        QObject::connect(&widget, &ScannerWidget::answered,
                         [this](std::optional<std::string> text) { answers.push_back(std::move(text)); });
    }

    // Installing nullptr replaces the host that installHost set, so no later test finds a host
    // built over this fixture's window.
    void TearDown() override { scanner::ScannerHost::install(nullptr); }

    // Installs the Qt scanner host over `window`, a phone-sized window shown for the test.
    scanner::QtScannerHost* installHost() {
        // Binds the main queue to the test thread, so work the host posts runs there when runUntil
        // pumps the queue.
        ui::MainQueue::bindToCurrentThread();
        window.resize(390, 844);
        window.show();
        // CameraUse::None keeps the host's screens camera-free, so these tests behave the same
        // whether or not the machine has a camera; the raw pointer is taken before ownership moves
        // into install.
        auto owned = std::make_unique<scanner::QtScannerHost>(window, ScannerWidget::CameraUse::None);
        scanner::QtScannerHost* host = owned.get();
        scanner::ScannerHost::install(std::move(owned));
        return host;
    }

    QTemporaryDir dir;
    QWidget window;
    QString badgePath, wallPath, notAnImagePath;
    std::vector<std::optional<std::string>> answers;
};

TEST_F(ScannerScreenTest, WithoutACameraItSaysSoAndOffersToOpenAnImage) {
    // Passing CameraUse::None forces the no-camera state on any machine.
    ScannerWidget widget(QStringLiteral("Top words"), QStringLiteral("Bottom words"), nullptr,
                         ScannerWidget::CameraUse::None);
    widget.resize(390, 844);
    widget.show();
    EXPECT_FALSE(widget.hasCamera());
    EXPECT_EQ(widget.statusText(), QStringLiteral("No camera"));
    auto* open = widget.findChild<QPushButton*>(QStringLiteral("scannerOpenImage"));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(open->text(), QStringLiteral("Open image…"));
    // No frame to hold a barcode in: the overlay tells the user what to do instead.
    EXPECT_EQ(widget.findChild<QLabel*>(QStringLiteral("scannerTopText"))->text(),
              QStringLiteral("Open an image of the barcode to scan it"));
    EXPECT_FALSE(widget.findChild<QLabel*>(QStringLiteral("scannerBottomText"))->isVisible());
    EXPECT_TRUE(widget.findChild<QPushButton*>(QStringLiteral("scannerCancel"))->isVisible());
}

TEST_F(ScannerScreenTest, OnAMachineWithoutCamerasTheFirstCameraGivesTheNoCameraState) {
    // The default constructor uses a real camera, so this test can only check the no-camera status
    // on a machine without one.
    ScannerWidget widget(QStringLiteral("Top"), QStringLiteral("Bottom"));
    if (widget.hasCamera())
        GTEST_SKIP() << "this machine has a camera";
    // startsWith allows extra text after "No camera" in the status.
    EXPECT_TRUE(widget.statusText().startsWith(QStringLiteral("No camera")));
}

TEST_F(ScannerScreenTest, AnImageWithABarcodeAnswersItsTextOnce) {
    ScannerWidget widget(QStringLiteral("Top"), QStringLiteral("Bottom"), nullptr,
                         ScannerWidget::CameraUse::None);
    watch(widget);
    EXPECT_TRUE(widget.openImage(badgePath));
    // The second open of the same image returns false: the screen answers only once, and the
    // cancel that follows adds no further answer.
    EXPECT_FALSE(widget.openImage(badgePath));
    widget.cancel();
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"OP-1234"}));
    EXPECT_TRUE(widget.hasAnswered());
}

struct ImageCase {
    const char* name;
    // A pointer to a member lets the case table name a path before any fixture exists; each test
    // reads it from its own fixture, whose SetUp fills it.
    QString ScannerScreenTest::*path;
    const char* status;
};

class ImageWithoutCodeTest : public ScannerScreenTest, public testing::WithParamInterface<ImageCase> {};

TEST_P(ImageWithoutCodeTest, SaysWhyAndTheScreenStays) {
    ScannerWidget widget(QStringLiteral("Top"), QStringLiteral("Bottom"), nullptr,
                         ScannerWidget::CameraUse::None);
    watch(widget);
    // this->* resolves the case's member pointer against the current fixture.
    EXPECT_FALSE(widget.openImage(this->*GetParam().path));
    EXPECT_EQ(widget.statusText(), QString::fromUtf8(GetParam().status));
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(widget.hasAnswered());
    // The user may still open the right image.
    EXPECT_TRUE(widget.openImage(badgePath));
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"OP-1234"}));
}

INSTANTIATE_TEST_SUITE_P(ScannerScreen, ImageWithoutCodeTest,
                         testing::Values(ImageCase{"NoBarcode", &ScannerScreenTest::wallPath,
                                                   "No barcode found in this image"},
                                         ImageCase{"NotAnImage", &ScannerScreenTest::notAnImagePath,
                                                   "This file could not be read as an image"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScannerScreenTest, TheCancelButtonAnswersNothing) {
    ScannerWidget widget(QStringLiteral("Top"), QStringLiteral("Bottom"), nullptr,
                         ScannerWidget::CameraUse::None);
    watch(widget);
    widget.findChild<QPushButton*>(QStringLiteral("scannerCancel"))->click();
    // Cancel answers once with no value rather than staying silent.
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::nullopt}));
}

TEST_F(ScannerScreenTest, TheQtHostCoversTheWindowAndTheScanAnswersTheImageCode) {
    ui::EventLog::shared().clear();
    scanner::QtScannerHost* host = installHost();

    ui::ViewController screen;
    scanner::BarcodeScanner barcodeScanner(screen);
    barcodeScanner.TopText = "Hold it up";
    barcodeScanner.BottomText = "Sharp is enough";
    auto answer = barcodeScanner.Scan();
    // The screen appears only after the host handles the scan on the main queue, so the queue is
    // pumped for up to ten seconds until it exists.
    ASSERT_TRUE(ui::MainQueue::runUntil([&] { return host->screen() != nullptr; }, 10s));
    EXPECT_EQ(host->screen()->geometry(), window.rect());
    window.resize(500, 900);
    // The resize reaches the screen only after Qt processes its events; the check that follows
    // expects the screen to track the window's new rect.
    QApplication::processEvents();
    EXPECT_EQ(host->screen()->geometry(), window.rect());

    EXPECT_TRUE(host->screen()->openImage(badgePath));
    ASSERT_TRUE(
        ui::MainQueue::runUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }, 10s));
    EXPECT_EQ(answer.get()->Text, "OP-1234");
    // Once the answer is delivered the host holds no screen.
    EXPECT_EQ(host->screen(), nullptr);
    EXPECT_EQ(
        ui::EventLog::shared().lines(),
        (std::vector<std::string>{"scanner shown: Hold it up | Sharp is enough", "scanner closed: result"}));
}

// The second Scan replaces the first screen; the first scan's future resolves with no value.
TEST_F(ScannerScreenTest, AScreenTheQtHostReplacesAnswersNothingAndItsCloseSparesTheNewOne) {
    scanner::QtScannerHost* host = installHost();

    ui::ViewController screen;
    scanner::BarcodeScanner firstScanner(screen);
    scanner::BarcodeScanner secondScanner(screen);
    auto first = firstScanner.Scan();
    auto second = secondScanner.Scan();
    ASSERT_TRUE(
        ui::MainQueue::runUntil([&] { return first.wait_for(0s) == std::future_status::ready; }, 10s));
    EXPECT_FALSE(first.get().has_value());
    // Waiting until the queue is empty ensures the replaced screen's queued close has run before
    // checking that it left the new screen in place.
    ASSERT_TRUE(ui::MainQueue::runUntil([] { return ui::MainQueue::pendingCount() == 0; }, 10s));
    ASSERT_NE(host->screen(), nullptr);
    EXPECT_FALSE(host->screen()->hasAnswered());

    EXPECT_TRUE(host->screen()->openImage(badgePath));
    ASSERT_TRUE(
        ui::MainQueue::runUntil([&] { return second.wait_for(0s) == std::future_status::ready; }, 10s));
    EXPECT_EQ(second.get()->Text, "OP-1234");
    EXPECT_EQ(host->screen(), nullptr);
}

} // namespace

int main(int argc, char** argv) {
    // The platform is only set when unset, so a caller can still choose another one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
