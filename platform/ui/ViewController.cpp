/*
 * Answers a screen's scene names and, on first load only, builds its storyboard views before
 * viewDidLoad.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/Storyboard.h"

namespace ui {
namespace {
// Static, so the reference returned for a screen without a scene stays valid.
const std::string kNoName;
}

ViewController::~ViewController() = default;

const std::string& ViewController::className() const {
    return scene_ ? scene_->className : kNoName;
}

const std::string& ViewController::storyboardIdentifier() const {
    return scene_ ? scene_->identifier : kNoName;
}

void ViewController::loadViewIfNeeded() {
    if (viewLoaded_)
        return;
    viewLoaded_ = true;
    if (storyboard_ && scene_)
        storyboard_->makeViews(*this);
    viewDidLoad();
}

} // namespace ui
