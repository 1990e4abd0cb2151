/*
 * Registers the delegate and the screen classes in the shared class registry, then hands the
 * compiled-in storyboard and localised strings to the platform.
 */
#include "app/AppResources.h"

#include "app/AppDelegate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bundle.h"
#include "resources/Embedded.h"
#include "screens/ScreenClasses.h"

namespace ferntally {

void loadAppResources() {
    ui::Application::setMainStoryboardText(resources::mainStoryboard());
    ui::Bundle::main().loadStrings(resources::localizableStrings());
}

void registerAppDelegate(ui::ClassRegistry& registry) {
    // Registered under kClassName, the same name AppEnvironment launches by, so the two must stay
    // equal.
    registry.registerDelegate<AppDelegate>(AppDelegate::kClassName);
}

void prepareApp() {
    ui::ClassRegistry& registry = ui::ClassRegistry::shared();
    registerAppDelegate(registry);
    registerScreenClasses(registry);
    loadAppResources();
}

} // namespace ferntally
