/*
 * Builds the full-window scanner screen and feeds it from two sources: a V4L2 camera, whose frames
 * go to a DecodeWorker and, throttled, to the preview, and image files decoded on the GUI thread.
 * Camera frames arrive on the capture thread and reach the widget only through queued calls, so
 * every label change and answer() run on the GUI thread. answer() is the one exit: the answered_
 * flag lets only its first call emit, and it also hides the file dialog and stops the camera. When
 * no camera can be used, showNoCamera() replaces the overlay with help text and reveals the Open
 * image button.
 */
#include "platform/scanner/ScannerWidget.h"

#include "platform/scanner/DecodeWorker.h"
#include "platform/scanner/Decoder.h"
#include "platform/scanner/ImageFile.h"
#include "platform/scanner/V4l2Camera.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace scanner {
namespace {

// The scanner screen's own texts.
const char* const kNoCamera = "No camera";
// Without a camera, in place of the overlay's texts, which ask for a barcode held up to it.
const char* const kNoCameraHelp = "Open an image of the barcode to scan it";
// The ellipsis here is not ASCII, so this text is read with fromUtf8 rather than fromLatin1.
const char* const kOpenImage = "Open image…";
const char* const kCancel = "Cancel";
const char* const kNoBarcodeInImage = "No barcode found in this image";
const char* const kNotAnImage = "This file could not be read as an image";
const char* const kChooseImageTitle = "Open an image of a barcode";
// In Qt's filter syntax ";;" separates the choices and the first is the default; the last choice
// lets any file be picked, and openImage answers kNotAnImage when Qt cannot read it.
const char* const kImageFilter = "Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp);;All files (*)";

// Qt style sheets write the namespaced class as scanner--ScannerWidget; the labels are matched by
// the object names that buildLayout gives them.
const char* const kStyle = R"(
scanner--ScannerWidget { background: #101412; }
QLabel#scannerPicture { background: #101412; color: #f2f5f3; font-size: 22px; font-weight: 600; }
QLabel#scannerTopText, QLabel#scannerBottomText {
    background: rgba(16, 20, 18, 170); color: #ffffff; font-size: 17px; padding: 14px 18px;
}
QLabel#scannerStatus { color: #ffd27a; font-size: 16px; }
)";

// GUI thread. The folder the image dialog opens in: the one an image was last chosen from, at first
// the folder the app was started in.
QString& lastImageFolder() {
    // Set once, on first use, to the working directory at that moment; chooseImage's fileSelected
    // handler overwrites it for every later screen.
    static QString folder = QDir::currentPath();
    return folder;
}

// Empty text hides the label, so an overlay without a top or bottom text draws nothing over the
// picture.
QLabel* overlayText(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setVisible(!text.isEmpty());
    return label;
}

// Capture thread. A picture of the frame's luminance for the preview.
QImage previewOf(const Frame& frame) {
    // Copied pixel by pixel into a packed grey image, because pixelStride may be 2 (YUYV) and the
    // camera buffer is requeued as soon as the frame handler returns.
    QImage image(frame.width, frame.height, QImage::Format_Grayscale8);
    for (int y = 0; y < frame.height; ++y) {
        // Widening to ptrdiff_t before the multiply keeps y * rowStride out of int arithmetic.
        const std::uint8_t* from = frame.data + static_cast<std::ptrdiff_t>(y) * frame.rowStride;
        uchar* to = image.scanLine(y);
        for (int x = 0; x < frame.width; ++x)
            to[x] = from[static_cast<std::ptrdiff_t>(x) * frame.pixelStride];
    }
    return image;
}

} // namespace

ScannerWidget::ScannerWidget(const QString& topText, const QString& bottomText, QWidget* parent,
                             CameraUse cameraUse)
    : QWidget(parent) {
    setObjectName(QStringLiteral("scannerScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kStyle));
    // The layout comes first, because both startCamera and showNoCamera write into labels that
    // buildLayout creates.
    buildLayout(topText, bottomText);
    // CameraUse::None opens no device at all and goes straight to the no-camera state with its
    // Open image button.
    if (cameraUse == CameraUse::FirstAvailable)
        startCamera();
    else
        showNoCamera(QString::fromLatin1(kNoCamera));
}

ScannerWidget::~ScannerWidget() {
    // The camera's and the decoder's threads call into this widget: both end before it goes.
    camera_.reset();
    worker_.reset();
}

void ScannerWidget::buildLayout(const QString& topText, const QString& bottomText) {
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("scannerPicture"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumSize(1, 1);
    // An Ignored size policy keeps the pixmap set by showPicture from pushing the label's size,
    // which showPicture itself scales the picture to.
    picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto* stage = new QGridLayout;
    stage->setContentsMargins(0, 0, 0, 0);
    // The picture and both overlay texts share cell (0,0): the texts lie over the picture, pinned
    // to its top and bottom edges.
    stage->addWidget(picture_, 0, 0);
    topText_ = overlayText(topText, "scannerTopText", this);
    bottomText_ = overlayText(bottomText, "scannerBottomText", this);
    stage->addWidget(topText_, 0, 0, Qt::AlignTop);
    stage->addWidget(bottomText_, 0, 0, Qt::AlignBottom);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("scannerStatus"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setWordWrap(true);
    status_->hide();

    openButton_ = new QPushButton(QString::fromUtf8(kOpenImage), this);
    openButton_->setObjectName(QStringLiteral("scannerOpenImage"));
    // Only showNoCamera shows this button; with a working camera the screen offers no image to
    // open.
    openButton_->hide();
    connect(openButton_, &QPushButton::clicked, this, &ScannerWidget::chooseImage);

    cancelButton_ = new QPushButton(QString::fromLatin1(kCancel), this);
    cancelButton_->setObjectName(QStringLiteral("scannerCancel"));
    cancelButton_->setProperty("ftStyle", QStringLiteral("secondary"));
    connect(cancelButton_, &QPushButton::clicked, this, &ScannerWidget::cancel);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    // Stretch 1 gives the stage all the height that the status line and the button rows leave.
    column->addLayout(stage, 1);
    column->addWidget(status_);
    for (QPushButton* button : {openButton_, cancelButton_}) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(24, 0, 24, 0);
        row->addWidget(button);
        column->addLayout(row);
    }
}

void ScannerWidget::startCamera() {
    V4l2Camera::Opened opened = V4l2Camera::openFirst();
    if (!opened.camera) {
        // Plain "No camera" when no device exists; otherwise the first real problem from openFirst
        // is appended, e.g. "No camera: the camera offers no picture format that can be read".
        showNoCamera(opened.problem == V4l2Camera::kNoCamera
                         ? QString::fromLatin1(kNoCamera)
                         : QString::fromLatin1(kNoCamera) + QStringLiteral(": ") +
                               QString::fromStdString(opened.problem));
        return;
    }
    // The worker is made before the camera starts, because the frame handler calls worker_->offer
    // from the first frame on; only a found text is forwarded, copied into a call queued to the
    // GUI thread.
    worker_ = std::make_unique<DecodeWorker>([this](const std::optional<std::string>& text) {
        if (text)
            QMetaObject::invokeMethod(
                this, [this, text] { answer(text); }, Qt::QueuedConnection);
    });
    camera_ = std::move(opened.camera);
    std::string problem;
    const bool started = camera_->start(
        [this](const Frame& frame) {
            worker_->offer(frame);
            // exchange returns the old flag: while a preview is still queued, later frames are
            // decoded but not previewed, so at most one preview copy waits on the GUI thread at a
            // time.
            if (previewPending_.exchange(true))
                return;
            // The copy is made here on the capture thread, since the buffer goes back to the
            // camera when this handler returns.
            QImage image = previewOf(frame);
            QMetaObject::invokeMethod(
                this,
                [this, image] {
                    // Cleared before drawing, so the next frame can already queue a fresh picture.
                    previewPending_ = false;
                    showPicture(image);
                },
                Qt::QueuedConnection);
        },
        &problem);
    // Both are dropped, so hasCamera() answers false and statusText() reports the reason that
    // showNoCamera puts in the picture label.
    if (!started) {
        camera_.reset();
        worker_.reset();
        showNoCamera(QString::fromLatin1(kNoCamera) + QStringLiteral(": ") + QString::fromStdString(problem));
    }
}

// The reason replaces the picture; the top text becomes the open-an-image help even when the
// caller gave none or uses a custom overlay, and the bottom text is hidden.
void ScannerWidget::showNoCamera(const QString& why) {
    picture_->setText(why);
    topText_->setText(QString::fromUtf8(kNoCameraHelp));
    topText_->show();
    bottomText_->hide();
    openButton_->show();
}

void ScannerWidget::showStatus(const QString& text) {
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
}

void ScannerWidget::showPicture(const QImage& image) {
    picture_->setPixmap(
        QPixmap::fromImage(image).scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// A status message takes precedence; otherwise, without a camera, the picture label holds the
// no-camera reason, and with a camera there is nothing to report.
QString ScannerWidget::statusText() const {
    if (!status_->text().isEmpty())
        return status_->text();
    return camera_ ? QString() : picture_->text();
}

bool ScannerWidget::openImage(const QString& path) {
    // After an answer nothing more is decoded, so a file chosen late changes nothing.
    if (answered_)
        return false;
    std::optional<ImageFile> image = ImageFile::load(path);
    if (!image) {
        showStatus(QString::fromLatin1(kNotAnImage));
        return false;
    }
    // Shown before decoding, so the user sees the image that a "no barcode" message refers to.
    showPicture(image->grey());
    // The grey copy lives in `image` until this method returns, so its frame stays valid through
    // decode().
    std::optional<std::string> text = decode(image->frame());
    if (!text) {
        showStatus(QString::fromLatin1(kNoBarcodeInImage));
        return false;
    }
    answer(std::move(text));
    return true;
}

void ScannerWidget::cancel() {
    answer(std::nullopt);
}

// A hidden dialog is kept for reuse, so only a visible one is reported.
QFileDialog* ScannerWidget::imageDialog() const {
    return imageDialog_ && imageDialog_->isVisible() ? imageDialog_.get() : nullptr;
}

void ScannerWidget::chooseImage() {
    if (!imageDialog_) {
        // A window of its own without a parent: it takes none of the phone window's style sheet, and
        // Qt's own dialog (never the desktop's native one) behaves alike on every platform, offscreen too.
        imageDialog_ = std::make_unique<QFileDialog>(nullptr, QString::fromUtf8(kChooseImageTitle), QString(),
                                                     QString::fromUtf8(kImageFilter));
        imageDialog_->setOption(QFileDialog::DontUseNativeDialog);
        imageDialog_->setFileMode(QFileDialog::ExistingFile);
        imageDialog_->setAcceptMode(QFileDialog::AcceptOpen);
        imageDialog_->setWindowModality(Qt::ApplicationModal);
        // Connected once, when the dialog is made, so opening it again adds no second handler.
        connect(imageDialog_.get(), &QFileDialog::fileSelected, this, [this](const QString& path) {
            // The folder is remembered even when the chosen file turns out unreadable.
            lastImageFolder() = QFileInfo(path).absolutePath();
            openImage(path);
        });
    }
    // Set on every opening, so the dialog starts where the last image was chosen, in this screen
    // or an earlier one.
    imageDialog_->setDirectory(lastImageFolder());
    // winId() makes the native window exist; windowHandle() is null until then, and
    // setTransientParent needs it.
    imageDialog_->winId();
    QWindow* dialogWindow = imageDialog_->windowHandle();
    dialogWindow->setTransientParent(window()->windowHandle());
    // Sizing first makes size() the dialog's real size before it is placed.
    imageDialog_->adjustSize();
    // Centred over the phone window, which is narrower than the dialog, yet wholly on the screen.
    QRect place(QPoint(), imageDialog_->size());
    place.moveCenter(window()->geometry().center());
    const QRect screen = window()->screen()->availableGeometry();
    // Clamped onto the available screen; qMax keeps the upper bound at or above the lower one when
    // the dialog is larger than the screen. E.g. a 1920-wide screen and an 800-wide dialog centred
    // at x=1700 gives a left of about 1300, clamped to 1120.
    place.moveTo(qBound(screen.left(), place.left(), qMax(screen.left(), screen.right() + 1 - place.width())),
                 qBound(screen.top(), place.top(), qMax(screen.top(), screen.bottom() + 1 - place.height())));
    imageDialog_->move(place.topLeft());
    imageDialog_->show();
    imageDialog_->raise();
    // Asked of the window itself: a window whose transient parent has the focus counts as active
    // already, so activateWindow() would leave the keyboard with the window beneath.
    dialogWindow->requestActivate();
}

void ScannerWidget::answer(std::optional<std::string> text) {
    // Only the first answer counts: a camera hit still queued after Cancel, or a second hit, ends
    // here.
    if (answered_)
        return;
    answered_ = true;
    if (imageDialog_)
        imageDialog_->hide();
    // Stopping joins the capture thread, so no new frame reaches the worker once the scan has
    // answered.
    if (camera_)
        camera_->stop();
    // Clears any "no barcode" message, so statusText() no longer shows it after the answer.
    showStatus({});
    // Emitted last, so receivers see a widget that has already answered and whose camera is
    // stopped.
    emit answered(std::move(text));
}

} // namespace scanner
