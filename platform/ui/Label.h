#pragma once
// A line of text on a screen.

#include "platform/ui/MainThreadCheck.h"
#include "platform/ui/View.h"

#include <string>

namespace ui {

class Label : public View {
public:
    Label() : View(ViewKind::Label) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) {
        assertMainThread("Label::setText");
        text_ = std::move(text);
        changed();
    }

private:
    std::string text_;
};

} // namespace ui
