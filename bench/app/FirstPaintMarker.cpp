#include "FirstPaintMarker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace road {

FirstPaintMarker::FirstPaintMarker(QWidget& window) : window_{window} {
    qApp->installEventFilter(this);
}

bool FirstPaintMarker::eventFilter(QObject* watched, QEvent* event) {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
        seen_ = true;
        // Queued, so it runs once the whole window has been painted and flushed, not before this widget.
        QMetaObject::invokeMethod(
            this,
            [] {
                std::puts(kLine);
                std::fflush(stdout);
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace road
