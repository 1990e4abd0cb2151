#pragma once
// The desktop front end's scanner host: present() lays a ScannerWidget over the whole of the given
// window (following its size) and hands the widget's answer on; dismiss() removes the widget. A
// screen removed before it answered (replaced by another present(), or with the host) answers
// nothing first; the dismiss() its own scan then owes does not touch the screen after it.
// Main thread (the Qt GUI thread).

#include "platform/scanner/ScannerHost.h"
#include "platform/scanner/ScannerWidget.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace scanner {

class QtScannerHost final : public QObject, public ScannerHost {
public:
    // The window must outlive the host, or the host must be uninstalled first.
    explicit QtScannerHost(QWidget& window,
                           ScannerWidget::CameraUse cameraUse = ScannerWidget::CameraUse::FirstAvailable);
    ~QtScannerHost() override;

    void present(const ScanRequest& request, Answer answer) override;
    void dismiss() override;

    // The scanner screen up now, or nullptr.
    ScannerWidget* screen() const { return screen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeScreen();

    QWidget& window_;
    ScannerWidget::CameraUse cameraUse_;
    QPointer<ScannerWidget> screen_;
    int closesOwed_ = 0; // dismiss() calls still to come for screens already replaced
};

} // namespace scanner
