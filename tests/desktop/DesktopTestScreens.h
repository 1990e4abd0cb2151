/*
 * Everything here is bound by name. registerClasses ties the class, outlet and action strings in
 * the storyboard JSON to these C++ types and members, and it installs the storyboard text the
 * application loads. Tests call it before launching. The screens move between each other only
 * through push, which instantiates the named scene from the storyboard and pushes it. Going back
 * therefore adds a controller too.
 */
#pragma once
// Two small screens, a delegate and a storyboard that exercise the front end the way the app does:
// labels of every style, a primary and a secondary button, a picker with 50-point rows, and pushes.

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace desktoptest {

inline void push(ui::ViewController& from, const char* identifier) {
    auto next = from.storyboard()->instantiateViewController(identifier);
    // The bar is hidden on every push, so the screens fill the window with no navigation bar.
    from.navigationController()->setNavigationBarHidden(true, true);
    from.navigationController()->pushViewController(std::move(next), true);
}

// The outlet pointers stay null until the storyboard views with the matching outlet names are
// bound to them.
struct HomeScreen : ui::ViewController {
    ui::Label* txtAccount = nullptr;
    ui::Button* btnAct = nullptr;
    ui::Button* btnNext = nullptr;
    // taps counts every press of btnAct, so tests can tell whether a tap got through. onAct is an
    // optional hook that runs after counting.
    int taps = 0;
    std::function<void()> onAct;

    void BtnAct_TouchUpInside(ui::Button*) {
        ++taps;
        if (onAct)
            onAct();
    }
    void BtnNext_TouchUpInside(ui::Button*) { push(*this, "Pick"); }
};

// Acts as both data source and delegate for a one-column picker. selections records only the rows
// reported through pickerViewDidSelectRow, which lets tests tell a user's pick from a selection
// made in code.
struct RowModel : ui::PickerViewDataSource, ui::PickerViewDelegate {
    std::vector<std::string> rows;
    std::vector<long> selections;

    long numberOfComponentsInPickerView(ui::PickerView&) override { return 1; }
    long pickerViewNumberOfRowsInComponent(ui::PickerView&, long) override {
        return static_cast<long>(rows.size());
    }
    std::string pickerViewTitleForRow(ui::PickerView&, long row, long) override {
        return rows[static_cast<std::size_t>(row)];
    }
    void pickerViewDidSelectRow(ui::PickerView&, long row, long) override { selections.push_back(row); }
    // Rows have a fixed height of 50 points, which the tests expect as 50 pixels in the drawn
    // list.
    double pickerViewRowHeightForComponent(ui::PickerView&, long) override { return 50.0; }
};

struct PickScreen : ui::ViewController {
    ui::Label* txtOperator = nullptr;
    ui::PickerView* pvRows = nullptr;
    ui::Button* btnSave = nullptr;
    ui::Button* btnBack = nullptr;
    RowModel model;

    // This uses txtOperator and pvRows, so the outlets must already be bound when the view loads.
    // The picker receives raw pointers to model, which is a member of this screen.
    void viewDidLoad() override {
        txtOperator->setText("OP-3 - Dana Reyes");
        // Row 0 is a prompt, and the codes start at row 1.
        model.rows = {"Choose a clocking code", "WORK", "TRAINING", "TRAVEL", "MEETING"};
        pvRows->setDataSource(&model);
        pvRows->setDelegate(&model);
    }
    void BtnSave_TouchUpInside(ui::Button*) {}
    // Cancel pushes a fresh Home instead of popping, so each round trip grows the stack by two
    // controllers.
    void BtnBack_TouchUpInside(ui::Button*) { push(*this, "Home"); }
};

// calls() returns one function-local static list that every Delegate instance shares and that
// lives across tests, so fixtures clear it themselves.
struct Delegate : ui::ApplicationDelegate {
    static std::vector<std::string>& calls() {
        static std::vector<std::string> log;
        return log;
    }

    bool applicationDidFinishLaunchingWithOptions(ui::Application&, const ui::LaunchOptions&) override {
        calls().push_back("launch");
        // Returning true reports a successful launch, which the tests assert.
        return true;
    }
    void applicationWillResignActive(ui::Application&) override { calls().push_back("resign active"); }
    void applicationDidEnterBackground(ui::Application&) override { calls().push_back("enter background"); }
    void applicationWillEnterForeground(ui::Application&) override { calls().push_back("enter foreground"); }
    void applicationDidBecomeActive(ui::Application&) override { calls().push_back("become active"); }
    void applicationWillTerminate(ui::Application&) override { calls().push_back("terminate"); }

    ui::Window* window() const override { return window_.get(); }
    // The delegate owns the window it is given, replacing any earlier one.
    void setWindow(std::unique_ptr<ui::Window> window) override { window_ = std::move(window); }

private:
    std::unique_ptr<ui::Window> window_;
};

inline constexpr const char* kDelegateClass = "DesktopTestDelegate";

// The strings passed to registerScreen must match the storyboard's class fields. Outlet and action
// names must match its outlet and action fields. Renaming either side breaks the binding.
inline void registerClasses() {
    ui::ClassRegistry& registry = ui::ClassRegistry::shared();
    registry.registerScreen<HomeScreen>("DesktopHomeScreen")
        .outlet("txtAccount", &HomeScreen::txtAccount)
        .outlet("btnAct", &HomeScreen::btnAct)
        .outlet("btnNext", &HomeScreen::btnNext)
        .action("BtnAct_TouchUpInside", &HomeScreen::BtnAct_TouchUpInside)
        .action("BtnNext_TouchUpInside", &HomeScreen::BtnNext_TouchUpInside);
    registry.registerScreen<PickScreen>("DesktopPickScreen")
        .outlet("txtOperator", &PickScreen::txtOperator)
        .outlet("pvRows", &PickScreen::pvRows)
        .outlet("btnSave", &PickScreen::btnSave)
        .outlet("btnBack", &PickScreen::btnBack)
        .action("BtnSave_TouchUpInside", &PickScreen::BtnSave_TouchUpInside)
        .action("BtnBack_TouchUpInside", &PickScreen::BtnBack_TouchUpInside);
    registry.registerDelegate<Delegate>(kDelegateClass);
    // The app starts in a navigation controller rooted at Home. Each views list gives the top-down
    // order the front end draws, which tests rely on, for example index 4 of Home being btnAct.
    ui::Application::setMainStoryboardText(R"({
  "initialViewController": {"class": "UINavigationController", "root": "Home"},
  "scenes": [
    {"identifier": "Home", "class": "DesktopHomeScreen", "views": [
      {"kind": "label", "text": "Ferntally", "style": "title"},
      {"kind": "label", "text": "Scan the account's barcode to clock in or out.", "style": "subtitle"},
      {"kind": "label", "text": "Account", "style": "caption"},
      {"kind": "label", "outlet": "txtAccount", "text": "ACC-1204", "style": "value"},
      {"kind": "button", "outlet": "btnAct", "title": "Scan account", "style": "primary",
       "action": "BtnAct_TouchUpInside"},
      {"kind": "button", "outlet": "btnNext", "title": "Choose a code", "style": "secondary",
       "action": "BtnNext_TouchUpInside"}]},
    {"identifier": "Pick", "class": "DesktopPickScreen", "views": [
      {"kind": "label", "text": "Clock in", "style": "title"},
      {"kind": "label", "text": "Operator", "style": "caption"},
      {"kind": "label", "outlet": "txtOperator", "style": "value"},
      {"kind": "label", "text": "Clocking code", "style": "caption"},
      {"kind": "picker", "outlet": "pvRows", "style": "picker"},
      {"kind": "button", "outlet": "btnSave", "title": "Clock in", "style": "primary",
       "action": "BtnSave_TouchUpInside"},
      {"kind": "button", "outlet": "btnBack", "title": "Cancel", "style": "secondary",
       "action": "BtnBack_TouchUpInside"}]}
  ]})");
}

} // namespace desktoptest
