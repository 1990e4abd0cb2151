#pragma once
// Registers the four screens with their runtime class names, outlets and actions, as the storyboard
// names them. Called once at start-up, on the main thread.

#include "platform/ui/ClassRegistry.h"

namespace ferntally {

void registerScreenClasses(ui::ClassRegistry& registry);

// Everything the app needs before it launches: the delegate and the screens registered in the
// shared registry, and the storyboard and localised strings handed to the platform.
void prepareApp();

} // namespace ferntally
