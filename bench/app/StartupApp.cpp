// The app's entry point as it stands, plus a marker line on standard output once the home screen
// has first been painted, after which it quits: the start-up benchmark times processes of it.

#include "FirstPaintMarker.h"

#include "app/AppEnvironment.h"
#include "platform/desktop/FrontEnd.h"

int main(int argc, char** argv) {
    ferntally::AppEnvironment environment({}, argc, argv);
    road::FirstPaintMarker marker(*environment.frontEnd()->window());
    return environment.run();
}
