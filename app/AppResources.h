#pragma once
// Hands the compiled-in storyboard and localised strings to the platform and registers the app's
// runtime classes (the delegate here, the screens by their own registration). Called once, on the
// main thread, before the app launches.

#include "platform/ui/ClassRegistry.h"

namespace ferntally {

void loadAppResources();
void registerAppDelegate(ui::ClassRegistry& registry);

// Everything the app needs before it launches: the delegate and the screens registered in the
// shared registry, and the storyboard and localised strings handed to the platform.
void prepareApp();

} // namespace ferntally
