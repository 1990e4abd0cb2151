#pragma once
// The storyboard: the app's screens as data. It names the initial navigation controller with its
// root scene, and for each scene its identifier, its class, and its views with their outlets and
// actions. Loading checks every scene against the class registry and refuses, with a message naming
// the scene and the outlet or action, anything that does not match. instantiateViewController() is
// the only way a screen is created. Main thread only.

#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class ClassRegistry;

struct ViewDefinition {
    ViewKind kind;
    std::string outlet; // empty: a view the screen never touches
    std::string text;   // a label's text or a button's title
    std::string style;  // a layout hint for the front end
    std::string action; // a button's Touch Up Inside action, or empty
};

struct SceneDefinition {
    std::string identifier;
    std::string className;
    std::vector<ViewDefinition> views;
};

class StoryboardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Storyboard {
public:
    // Throws StoryboardError when the text is not a storyboard or does not match the registry.
    static std::unique_ptr<Storyboard> load(std::string_view json, const ClassRegistry& registry);

    // A new, not yet loaded screen of the scene's class. Throws StoryboardError for an unknown identifier.
    std::unique_ptr<ViewController> instantiateViewController(std::string_view identifier);
    // The initial navigation controller with its root screen, loaded.
    std::unique_ptr<NavigationController> instantiateInitialViewController();

    const SceneDefinition* scene(std::string_view identifier) const;
    const std::vector<SceneDefinition>& scenes() const { return scenes_; }

    // Makes the scene's views for a screen and connects its outlets and actions (at view load).
    void makeViews(ViewController& screen) const;

private:
    Storyboard(const ClassRegistry& registry) : registry_{registry} {}

    const ClassRegistry& registry_;
    std::string initialRoot_;
    std::vector<SceneDefinition> scenes_;
};

} // namespace ui
