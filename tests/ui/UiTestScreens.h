/*
 * Two view-controller screens, a function that registers them under the class, outlet and action
 * names a storyboard uses, and a storyboard that uses them. FirstScreen's outlets and action are
 * registered by member pointer, so the storyboard's "btnGo", "lblTitle" and "BtnGo_TouchUpInside"
 * reach these members; SecondScreen registers none.
 */
#pragma once
// Small screens and a storyboard for testing the user-interface layer on its own.

#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <string>

namespace uitest {

struct FirstScreen : ui::ViewController {
    ui::Button* btnGo = nullptr;
    ui::Label* lblTitle = nullptr;
    int taps = 0;
    void BtnGo_TouchUpInside(ui::Button*) { ++taps; }
};

struct SecondScreen : ui::ViewController {
    std::string Json;
    std::string jsonSeenByViewDidLoad = "(not loaded)";
    // Copies Json at the moment the view loads, so a test can see what Json held then; it reads
    // "(not loaded)" until that happens.
    void viewDidLoad() override { jsonSeenByViewDidLoad = Json; }
};

// These names must match the storyboard's "class", "outlet" and "action" strings exactly; a scene,
// outlet or action named nowhere here makes the load fail.
inline void registerTestScreens(ui::ClassRegistry& registry) {
    registry.registerScreen<FirstScreen>("FirstScreen")
        .outlet("btnGo", &FirstScreen::btnGo)
        .outlet("lblTitle", &FirstScreen::lblTitle)
        .action("BtnGo_TouchUpInside", &FirstScreen::BtnGo_TouchUpInside);
    registry.registerScreen<SecondScreen>("SecondScreen");
}

inline const char* kTestStoryboard = R"({
  "initialViewController": {"class": "UINavigationController", "root": "First"},
  "scenes": [
    {"identifier": "First", "class": "FirstScreen", "views": [
      {"kind": "label", "outlet": "lblTitle", "text": "Hello", "style": "title"},
      {"kind": "button", "outlet": "btnGo", "title": "Go", "action": "BtnGo_TouchUpInside"}]},
    {"identifier": "Second", "class": "SecondScreen", "views": []}
  ]})";

} // namespace uitest
