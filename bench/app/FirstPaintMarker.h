#pragma once
// Tells a waiting process that a window has been painted: once the first paint event of the window
// or of any widget in it has been handled, it prints kLine on standard output, flushes it and quits
// the application's loop. Both start-up programs of the start-up benchmark use it. GUI thread only.

#include <QObject>

class QWidget;

namespace road {

class FirstPaintMarker : public QObject {
public:
    static constexpr const char* kLine = "first paint";

    // Watches every widget of `window`; the window must outlive the marker.
    explicit FirstPaintMarker(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    bool seen_ = false;
};

} // namespace road
