#pragma once
// The base of every view a screen shows. Views are plain state owned by their screen; the front end
// draws them and tests read them directly. Main thread only.

#include <string>

namespace ui {

enum class ViewKind { Label, Button, Picker };

class View {
public:
    explicit View(ViewKind kind) : kind_{kind} {}
    virtual ~View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    ViewKind kind() const { return kind_; }
    // The outlet this view is connected to, or empty for a view the screen never touches.
    const std::string& outletName() const { return outletName_; }
    void setOutletName(std::string name) { outletName_ = std::move(name); }
    // A layout hint from the storyboard ("title", "caption", "value", "primary", ...); the front end reads
    // it.
    const std::string& style() const { return style_; }
    void setStyle(std::string style) { style_ = std::move(style); }

protected:
    // Tells the observers that what the view shows has changed.
    void changed();

private:
    ViewKind kind_;
    std::string outletName_;
    std::string style_;
};

} // namespace ui
