#pragma once
// Registers the four screens with their runtime class names, outlets and actions, as the storyboard
// names them. Called once at start-up, on the main thread.

#include "platform/ui/ClassRegistry.h"

namespace ferntally {

void registerScreenClasses(ui::ClassRegistry& registry);

} // namespace ferntally
