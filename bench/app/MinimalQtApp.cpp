// The yardstick of the start-up benchmark: a minimal Qt Widgets program, a window of the app's size
// with a few labels, that prints the same marker line after its first paint and quits.

#include "FirstPaintMarker.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    for (const char* text : {"Time clock", "Scan the account's barcode", "Then your own badge", "Ready"})
        layout->addWidget(new QLabel(QString::fromLatin1(text)));
    window.resize(390, 844);
    road::FirstPaintMarker marker(window);
    window.show();
    return QApplication::exec();
}
