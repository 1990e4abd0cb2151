#include "app/AppDelegate.h"

namespace ferntally {

bool AppDelegate::applicationDidFinishLaunchingWithOptions(ui::Application&, const ui::LaunchOptions&) {
    return true;
}

} // namespace ferntally
