/*
 * Looks up registered screens and delegate factories by name. An unknown name gives a null result;
 * launch turns a null delegate into a StoryboardError.
 */
#include "platform/ui/ClassRegistry.h"

#include "platform/ui/Application.h"

namespace ui {

ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry registry;
    return registry;
}

const ScreenClass* ClassRegistry::screen(std::string_view name) const {
    auto it = screens_.find(name);
    return it == screens_.end() ? nullptr : &it->second;
}

std::unique_ptr<ApplicationDelegate> ClassRegistry::createDelegate(std::string_view name) const {
    auto it = delegates_.find(name);
    return it == delegates_.end() ? nullptr : it->second();
}

} // namespace ui
