#pragma once
// A button. Its Touch Up Inside action is a plain callable that the storyboard connects.

#include "platform/ui/MainThreadCheck.h"
#include "platform/ui/View.h"

#include <functional>
#include <string>

namespace ui {

class Button : public View {
public:
    Button() : View(ViewKind::Button) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title) {
        assertMainThread("Button::setTitle");
        title_ = std::move(title);
        changed();
    }

    // Main thread. The action receives the sending button.
    std::function<void(Button& sender)> touchUpInside;

    // Main thread: what a finished tap does.
    void sendTouchUpInside() {
        if (touchUpInside)
            touchUpInside(*this);
    }

private:
    std::string title_;
};

} // namespace ui
