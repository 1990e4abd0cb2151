/*
 * Loads a storyboard from JSON text, checks it against the registered screen classes, and builds
 * screens from it. load() parses the initial navigation controller and the scenes. It then checks
 * that the root scene exists and that each scene's outlets and actions match its class, throwing
 * StoryboardError on the first problem found. instantiateViewController() creates a screen of a
 * scene's class and points it at this board and that scene. makeViews() then builds the scene's
 * views, sets their texts, wires the button actions and connects the outlets.
 */
#include "platform/ui/Storyboard.h"

#include "platform/ui/ClassRegistry.h"

#include <nlohmann/json.hpp>

#include <set>

namespace ui {
namespace {

using json = nlohmann::json;

// Every error message starts with "storyboard: ". Being noreturn lets callers such as parseKind
// end without a return value.
[[noreturn]] void fail(const std::string& what) {
    throw StoryboardError("storyboard: " + what);
}

// A missing or null member reads as empty text, meaning absent. Any other non-text value fails,
// naming the member.
std::string textMember(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (!it->is_string())
        fail(where + ": '" + key + "' must be a text");
    return it->get<std::string>();
}

// Kind names match exactly and are case-sensitive.
ViewKind parseKind(const std::string& kind, const std::string& where) {
    if (kind == "label")
        return ViewKind::Label;
    if (kind == "button")
        return ViewKind::Button;
    if (kind == "picker")
        return ViewKind::Picker;
    fail(where + ": unknown view kind '" + kind + "'");
}

// Only an enum value outside the three kinds gives null, and parseKind never produces one.
std::unique_ptr<View> makeView(ViewKind kind) {
    switch (kind) {
    case ViewKind::Label:
        return std::make_unique<Label>();
    case ViewKind::Button:
        return std::make_unique<Button>();
    case ViewKind::Picker:
        return std::make_unique<PickerView>();
    }
    return nullptr;
}

SceneDefinition parseScene(const json& node) {
    if (!node.is_object())
        fail("a scene must be an object");
    SceneDefinition scene;
    scene.identifier = textMember(node, "identifier", "scene");
    const std::string where = "scene '" + scene.identifier + "'";
    // A scene without an identifier could not be found with scene() nor told apart in messages.
    if (scene.identifier.empty())
        fail("a scene has no identifier");
    scene.className = textMember(node, "class", where);
    auto views = node.find("views");
    // A scene without "views" has none, so checkScene accepts it only for a class with no outlets
    // or actions.
    if (views == node.end())
        return scene;
    if (!views->is_array())
        fail(where + ": 'views' must be a list");
    for (const json& v : *views) {
        if (!v.is_object())
            fail(where + ": a view must be an object");
        ViewDefinition def{
            parseKind(textMember(v, "kind", where), where), textMember(v, "outlet", where), {}, {}, {}};
        // A button takes its text from "title" and ignores "text"; labels and pickers do the
        // reverse.
        def.text = textMember(v, def.kind == ViewKind::Button ? "title" : "text", where);
        def.style = textMember(v, "style", where);
        def.action = textMember(v, "action", where);
        scene.views.push_back(std::move(def));
    }
    return scene;
}

// Every outlet and action of the scene must belong to its class, and every outlet and action of
// the class must be connected exactly once.
void checkScene(const SceneDefinition& scene, const ClassRegistry& registry) {
    const std::string where = "scene '" + scene.identifier + "' (" + scene.className + ")";
    const ScreenClass* cls = registry.screen(scene.className);
    if (!cls)
        fail(where + ": class '" + scene.className + "' is not registered");
    std::set<std::string, std::less<>> outlets, actions;
    for (const ViewDefinition& view : scene.views) {
        if (!view.outlet.empty()) {
            auto it = cls->outlets.find(view.outlet);
            if (it == cls->outlets.end())
                fail(where + ": outlet '" + view.outlet + "' is not an outlet of the class");
            if (it->second.kind != view.kind)
                fail(where + ": outlet '" + view.outlet + "' is of another kind of view");
            // An outlet may be connected only once, but an action may sit on several buttons,
            // since a repeated insert into `actions` is not an error.
            if (!outlets.insert(view.outlet).second)
                fail(where + ": outlet '" + view.outlet + "' is connected twice");
        }
        if (!view.action.empty()) {
            if (view.kind != ViewKind::Button)
                fail(where + ": action '" + view.action + "' is not on a button");
            if (!cls->actions.count(view.action))
                fail(where + ": action '" + view.action + "' is not an action of the class");
            actions.insert(view.action);
        }
    }
    // With every connection now known, each outlet and action of the class must appear. A class
    // with outlets a and b in a scene connecting only a fails on "outlet 'b' is not connected".
    for (const auto& [name, outlet] : cls->outlets)
        if (!outlets.count(name))
            fail(where + ": outlet '" + name + "' is not connected");
    for (const auto& [name, action] : cls->actions)
        if (!actions.count(name))
            fail(where + ": action '" + name + "' is not connected");
}

} // namespace

std::unique_ptr<Storyboard> Storyboard::load(std::string_view text, const ClassRegistry& registry) {
    // The board exists before parsing so that scene() can catch duplicate identifiers as the
    // scenes are added.
    std::unique_ptr<Storyboard> board(new Storyboard(registry));
    try {
        const json doc = json::parse(text);
        if (!doc.is_object())
            fail("the text is not a storyboard object");
        auto initial = doc.find("initialViewController");
        if (initial == doc.end() || !initial->is_object())
            fail("no initial view controller");
        if (textMember(*initial, "class", "initial view controller") != "UINavigationController")
            fail("the initial view controller must be a UINavigationController");
        board->initialRoot_ = textMember(*initial, "root", "initial view controller");
        auto scenes = doc.find("scenes");
        if (scenes == doc.end() || !scenes->is_array())
            fail("no scenes");
        for (const json& node : *scenes) {
            SceneDefinition scene = parseScene(node);
            if (board->scene(scene.identifier))
                fail("scene '" + scene.identifier + "' appears twice");
            board->scenes_.push_back(std::move(scene));
        }
    } catch (const json::exception& e) {
        // Parse errors and other JSON errors are rethrown as StoryboardError with the library's
        // text.
        fail(std::string("the text is not valid JSON: ") + e.what());
    }
    // A missing root reads as empty text, and no scene has an empty identifier, so it fails here.
    // The root may be anywhere in the list, since this runs after all scenes are parsed.
    if (!board->scene(board->initialRoot_))
        fail("the initial view controller's root scene '" + board->initialRoot_ + "' does not exist");
    // Every scene is checked, including ones nothing instantiates, so a bad scene fails the whole
    // load.
    for (const SceneDefinition& scene : board->scenes_)
        checkScene(scene, registry);
    return board;
}

const SceneDefinition* Storyboard::scene(std::string_view identifier) const {
    for (const SceneDefinition& s : scenes_)
        if (s.identifier == identifier)
            return &s;
    return nullptr;
}

std::unique_ptr<ViewController> Storyboard::instantiateViewController(std::string_view identifier) {
    const SceneDefinition* def = scene(identifier);
    if (!def)
        fail("no scene has the identifier '" + std::string(identifier) + "'");
    // The class lookup is not checked for null because load() already rejected any scene whose
    // class is unregistered.
    std::unique_ptr<ViewController> screen = registry_.screen(def->className)->create();
    // The screen points into this board and into scenes_, which no longer grows after load, so the
    // board must outlive the screens it makes.
    screen->storyboard_ = this;
    screen->scene_ = def;
    return screen;
}

std::unique_ptr<NavigationController> Storyboard::instantiateInitialViewController() {
    auto navigation = std::make_unique<NavigationController>();
    // setRoot asserts the main thread, so this call must run there.
    navigation->setRoot(instantiateViewController(initialRoot_));
    return navigation;
}

void Storyboard::makeViews(ViewController& screen) const {
    // The find() results below are used unchecked because checkScene proved that every outlet and
    // action exists in this class.
    const ScreenClass* cls = registry_.screen(screen.scene_->className);
    for (const ViewDefinition& def : screen.scene_->views) {
        std::unique_ptr<View> view = makeView(def.kind);
        view->setOutletName(def.outlet);
        view->setStyle(def.style);
        // setText asserts the main thread, so makeViews must run there too.
        if (auto* label = dynamic_cast<Label*>(view.get()))
            label->setText(def.text);
        if (auto* button = dynamic_cast<Button*>(view.get())) {
            button->setTitle(def.text);
            if (!def.action.empty()) {
                const ScreenClass::Action& action = cls->actions.find(def.action)->second;
                // The button is owned by the screen's views_, so the screen reference it captures
                // lives as long as the button. The action is copied into the handler.
                button->touchUpInside = [&screen, action](Button& sender) { action(screen, sender); };
            }
        }
        if (!def.outlet.empty())
            cls->outlets.find(def.outlet)->second.connect(screen, view.get());
        screen.views_.push_back(std::move(view));
    }
}

} // namespace ui
