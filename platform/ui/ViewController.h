#pragma once
// The base of every screen. A screen is created by its storyboard (and nowhere else); its views are
// made from its scene, and its outlets and actions connected, when its view first loads, just before
// viewDidLoad. A screen owns its views. Main thread only.

#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class NavigationController;
class Storyboard;
struct SceneDefinition;

class ViewController {
public:
    ViewController() = default;
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    virtual void viewDidLoad() {}
    virtual void didReceiveMemoryWarning() {}

    // The storyboard this screen was created from.
    Storyboard* storyboard() const { return storyboard_; }
    // The navigation controller whose stack holds this screen, once it is pushed.
    NavigationController* navigationController() const { return navigationController_; }

    // The runtime class name its scene gives it, and the scene's identifier.
    const std::string& className() const;
    const std::string& storyboardIdentifier() const;

    void loadViewIfNeeded();

    const std::vector<std::unique_ptr<View>>& views() const { return views_; }

private:
    friend class Storyboard;
    friend class NavigationController;

    Storyboard* storyboard_ = nullptr;
    const SceneDefinition* scene_ = nullptr;
    NavigationController* navigationController_ = nullptr;
    std::vector<std::unique_ptr<View>> views_;
    bool viewLoaded_ = false;
};

} // namespace ui
