/*
 * Records, for each screen class, a factory plus setters that write views into typed members and
 * calls that invoke its action methods. The registration object refers to the map entry and
 * returns itself from each call, so outlets and actions chain after registerScreen. The storyboard
 * later looks the entries up by name.
 */
#pragma once
// The runtime class registry: screens and application delegates registered by their class name,
// with each screen's outlets and actions. The storyboard creates screens through it and checks its
// scenes against it. Registration happens once at start-up, on the main thread.

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace ui {

class ApplicationDelegate;

// Type-erased description of one screen class: creation, outlets and actions all work through the
// ViewController base.
struct ScreenClass {
    struct Outlet {
        // The kind of view this outlet's member holds; the view passed to connect must be of this
        // kind, since connect casts it without a check.
        ViewKind kind;
        std::function<void(ViewController&, View*)> connect;
    };
    using Action = std::function<void(ViewController&, Button&)>;

    std::function<std::unique_ptr<ViewController>()> create;
    // Keyed by the names the storyboard uses for its connections.
    std::map<std::string, Outlet, std::less<>> outlets;
    std::map<std::string, Action, std::less<>> actions;
};

template <class Screen>
class ScreenRegistration {
public:
    explicit ScreenRegistration(ScreenClass& entry) : entry_{entry} {}

    template <class V>
    ScreenRegistration& outlet(std::string name, V* Screen::*member) {
        // For example, outlet("title", &Screen::titleLabel) records Label as the kind and stores
        // the view into that member of the screen.
        entry_.outlets[std::move(name)] = {kindOf<V>(), [member](ViewController& screen, View* view) {
                                               static_cast<Screen&>(screen).*member = static_cast<V*>(view);
                                           }};
        return *this;
    }

    ScreenRegistration& action(std::string name, void (Screen::*method)(Button*)) {
        // The stored call casts the ViewController to Screen, so it must be given a screen that
        // this entry's create made.
        entry_.actions[std::move(name)] = [method](ViewController& screen, Button& sender) {
            (static_cast<Screen&>(screen).*method)(&sender);
        };
        return *this;
    }

private:
    template <class V>
    static constexpr ViewKind kindOf() {
        // Maps the member's view type onto a ViewKind at compile time.
        if constexpr (std::is_same_v<V, Label>)
            return ViewKind::Label;
        else if constexpr (std::is_same_v<V, Button>)
            return ViewKind::Button;
        else {
            // Any other view type fails to compile.
            static_assert(std::is_same_v<V, PickerView>, "outlets are labels, buttons or pickers");
            return ViewKind::Picker;
        }
    }

    // Refers into screens_; entries of a std::map keep their address while other names are added.
    ScreenClass& entry_;
};

class ClassRegistry {
public:
    static ClassRegistry& shared();

    template <class Screen>
    ScreenRegistration<Screen> registerScreen(std::string name) {
        ScreenClass& entry = screens_[std::move(name)];
        // Registering a name again drops its earlier outlets and actions.
        entry = ScreenClass{};
        entry.create = [] { return std::make_unique<Screen>(); };
        return ScreenRegistration<Screen>(entry);
    }

    template <class Delegate>
    void registerDelegate(std::string name) {
        // A later registration under the same name replaces the factory.
        delegates_[std::move(name)] = [] { return std::make_unique<Delegate>(); };
    }

    const ScreenClass* screen(std::string_view name) const;
    std::unique_ptr<ApplicationDelegate> createDelegate(std::string_view name) const;

private:
    std::map<std::string, ScreenClass, std::less<>> screens_;
    std::map<std::string, std::function<std::unique_ptr<ApplicationDelegate>()>, std::less<>> delegates_;
};

} // namespace ui
