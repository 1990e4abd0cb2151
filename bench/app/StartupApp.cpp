// The app's entry point as it stands, plus a marker line on standard output once the home screen
// has first been painted, after which it quits: the start-up benchmark times processes of it.

#include "FirstPaintMarker.h"

#include "app/AppEnvironment.h"
#include "app/QtAppFrontEnd.h"

int main(int argc, char** argv) {
    auto frontEnd = std::make_unique<ferntally::QtAppFrontEnd>(argc, argv);
    QWidget& window = *frontEnd->frontEnd().window();
    ferntally::AppEnvironment environment({.frontEnd = std::move(frontEnd)});
    road::FirstPaintMarker marker(window);
    return environment.run();
}
