// Loads an arbitrary text as a storyboard against a registry of two small screens. Loading must
// either give a storyboard or throw ui::StoryboardError; any other exception or a crash is a
// finding. A storyboard that loads must then create every scene's screen with its outlets connected.

#include "FuzzCheck.h"

#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Storyboard.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

struct ListScreen : ui::ViewController {
    ui::Label* lblTitle = nullptr;
    ui::Button* btnGo = nullptr;
    ui::PickerView* pvItems = nullptr;
    void BtnGo_TouchUpInside(ui::Button*) {}
};

struct PlainScreen : ui::ViewController {};

const ui::ClassRegistry& registry() {
    static const ui::ClassRegistry instance = [] {
        ui::ClassRegistry r;
        r.registerScreen<ListScreen>("ListScreen")
            .outlet("lblTitle", &ListScreen::lblTitle)
            .outlet("btnGo", &ListScreen::btnGo)
            .outlet("pvItems", &ListScreen::pvItems)
            .action("BtnGo_TouchUpInside", &ListScreen::BtnGo_TouchUpInside);
        r.registerScreen<PlainScreen>("PlainScreen");
        return r;
    }();
    return instance;
}

void requireScreensMade(ui::Storyboard& board) {
    for (const ui::SceneDefinition& scene : board.scenes()) {
        std::unique_ptr<ui::ViewController> screen = board.instantiateViewController(scene.identifier);
        screen->loadViewIfNeeded();
        fuzzcheck::require(screen->views().size() == scene.views.size(), "a screen has its scene's views");
        if (auto* list = dynamic_cast<ListScreen*>(screen.get()))
            fuzzcheck::require(list->lblTitle && list->btnGo && list->pvItems, "every outlet is connected");
    }
    fuzzcheck::require(board.instantiateInitialViewController()->topViewController() != nullptr,
                       "the initial navigation controller has its root screen");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<ui::Storyboard> board;
    try {
        board = ui::Storyboard::load(text, registry());
    } catch (const ui::StoryboardError&) {
        return 0;
    }
    requireScreensMade(*board);
    return 0;
}
