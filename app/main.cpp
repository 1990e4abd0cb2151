// The process entry point: the app in the Qt window, with the device's scanner and location services
// and the clocking service fixed when the app was built, until the user quits.

#include "app/AppEnvironment.h"
#include "app/QtAppFrontEnd.h"

int main(int argc, char** argv) {
    ferntally::AppEnvironment environment(
        {.frontEnd = std::make_unique<ferntally::QtAppFrontEnd>(argc, argv)});
    return environment.run();
}
