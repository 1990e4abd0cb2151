#pragma once
// The full-window scanner screen of the desktop front end: the live camera picture with the overlay's
// top and bottom texts over it, and a Cancel button. Where no camera can be used it says so and
// offers to open an image file instead, in a file dialog of its own that stays in the folder last
// opened. The first barcode read, from the camera or from an image,
// answers the scan; Cancel answers nothing; an image without a barcode is said so and the screen
// stays. It answers exactly once and never closes itself: whoever shows it removes it.
//
// Main thread (the Qt GUI thread). The camera and the decoder run on their own threads, which the
// widget joins when it is destroyed.

#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

class QFileDialog;
class QImage;
class QLabel;
class QPushButton;

namespace scanner {

class DecodeWorker;
class V4l2Camera;

class ScannerWidget : public QWidget {
    Q_OBJECT

public:
    enum class CameraUse {
        FirstAvailable, // the first V4L2 camera, or the no-camera state when there is none
        None,           // the no-camera state at once
    };

    ScannerWidget(const QString& topText, const QString& bottomText, QWidget* parent = nullptr,
                  CameraUse cameraUse = CameraUse::FirstAvailable);
    ~ScannerWidget() override;

    bool hasCamera() const { return camera_ != nullptr; }
    bool hasAnswered() const { return answered_; }
    // What the screen tells the user now besides the overlay ("No camera", "No barcode found in
    // this image", or empty).
    QString statusText() const;

    // The file dialog of "Open image…" while it is up, else nullptr. It is a window of its own with
    // Qt's standard look, modal to the application.
    QFileDialog* imageDialog() const;

    // Decodes the image at `path`, as the "Open image…" button does after its file dialog. A barcode
    // answers the scan with its text (true); an unreadable file or an image without a barcode shows
    // why and leaves the screen up (false).
    bool openImage(const QString& path);
    // As the Cancel button: answers nothing.
    void cancel();

signals:
    // Emitted once: the decoded text (possibly empty), or nothing when the user cancelled.
    void answered(std::optional<std::string> text);

private:
    void buildLayout(const QString& topText, const QString& bottomText);
    void startCamera();
    void showNoCamera(const QString& why);
    void showStatus(const QString& text);
    void showPicture(const QImage& image);
    void answer(std::optional<std::string> text);
    void chooseImage();

    QLabel* picture_ = nullptr;
    QLabel* topText_ = nullptr;
    QLabel* bottomText_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    std::unique_ptr<QFileDialog> imageDialog_;
    std::unique_ptr<DecodeWorker> worker_;
    std::unique_ptr<V4l2Camera> camera_;
    std::atomic<bool> previewPending_{false}; // a picture is on its way to the GUI thread
    bool answered_ = false;
};

} // namespace scanner
