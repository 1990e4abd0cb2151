#include "app/AppResources.h"

#include "app/AppDelegate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bundle.h"
#include "resources/Embedded.h"

namespace ferntally {

void loadAppResources() {
    ui::Application::setMainStoryboardText(resources::mainStoryboard());
    ui::Bundle::main().loadStrings(resources::localizableStrings());
}

void registerAppDelegate(ui::ClassRegistry& registry) {
    registry.registerDelegate<AppDelegate>("AppDelegate");
}

} // namespace ferntally
