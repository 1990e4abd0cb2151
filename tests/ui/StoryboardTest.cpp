/*
 * Tests that a storyboard loaded from JSON against a class registry makes each screen's views only
 * when the view loads, connects outlets and actions by the names the registry holds, and refuses a
 * broken description with a StoryboardError that names the fault. Each test fills a fresh registry
 * with the test screens. The fault cases build their JSON with firstScene, so each case differs
 * from a working board by one change.
 */
#include "UiTestScreens.h"

#include "platform/ui/EventLog.h"
#include "platform/ui/Storyboard.h"

#include <gtest/gtest.h>

namespace {

// A new registry is made and filled for each test, so no registration carries over from one test
// to the next.
class StoryboardTest : public ::testing::Test {
protected:
    void SetUp() override { uitest::registerTestScreens(registry); }
    ui::ClassRegistry registry;
};

TEST_F(StoryboardTest, ConnectsOutletsAndActionsWhenTheViewLoads) {
    auto board = ui::Storyboard::load(uitest::kTestStoryboard, registry);
    auto screen = board->instantiateViewController("First");
    auto& first = dynamic_cast<uitest::FirstScreen&>(*screen);
    EXPECT_EQ(first.btnGo, nullptr) << "views are made when the view loads, not before";
    // Loading the view connects lblTitle and btnGo. The label's "Hello" comes from
    // kTestStoryboard, and the touch reaches BtnGo_TouchUpInside through the registered action, so
    // taps goes from 0 to 1.
    first.loadViewIfNeeded();
    ASSERT_NE(first.btnGo, nullptr);
    EXPECT_EQ(first.lblTitle->text(), "Hello");
    first.btnGo->sendTouchUpInside();
    EXPECT_EQ(first.taps, 1);
    EXPECT_EQ(first.className(), "FirstScreen");
}

struct BrokenCase {
    const char* name;
    std::string json;
    std::string expectedMessagePart;
};

class BrokenStoryboardTest : public StoryboardTest, public ::testing::WithParamInterface<BrokenCase> {};

// Passes only when load throws StoryboardError with the expected part in its message. A load that
// succeeds reaches FAIL, and an exception of another type escapes and fails the test.
TEST_P(BrokenStoryboardTest, RefusesToLoadWithAMessageNamingTheFault) {
    try {
        ui::Storyboard::load(GetParam().json, registry);
        FAIL() << "loaded a broken storyboard";
    } catch (const ui::StoryboardError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().expectedMessagePart), std::string::npos) << e.what();
    }
}

// Wraps the given views in a one-scene board whose root "First" sits under a
// UINavigationController. cls sets the scene's class, so a case can name one that is not
// registered; firstScene(kGoodViews) alone gives a board that loads.
std::string firstScene(const std::string& views, const std::string& cls = "FirstScreen") {
    return R"({"initialViewController": {"class": "UINavigationController", "root": "First"},
               "scenes": [{"identifier": "First", "class": ")" +
           cls + R"(", "views": [)" + views + "]}]}";
}

// The two views that FirstScreen's registered outlets need; each outlet or action fault adds to
// this list or replaces it.
const std::string kGoodViews = R"({"kind": "label", "outlet": "lblTitle"},
    {"kind": "button", "outlet": "btnGo", "action": "BtnGo_TouchUpInside"})";

// The lambda turns each case's name into its test name. The NotANavigationController case also
// lacks its root scene, so it expects the class check to be the fault reported.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenStoryboardTest,
    ::testing::Values(
        BrokenCase{"NotJson", "{", "not valid JSON"},
        BrokenCase{"UnknownClass", firstScene(kGoodViews, "NoSuchScreen"),
                   "class 'NoSuchScreen' is not registered"},
        BrokenCase{"UnknownOutlet", firstScene(kGoodViews + R"(, {"kind": "label", "outlet": "lblOther"})"),
                   "scene 'First' (FirstScreen): outlet 'lblOther' is not an outlet"},
        BrokenCase{"WrongKind", firstScene(R"({"kind": "button", "outlet": "lblTitle"},
            {"kind": "button", "outlet": "btnGo", "action": "BtnGo_TouchUpInside"})"),
                   "outlet 'lblTitle' is of another kind"},
        BrokenCase{"MissingOutlet",
                   firstScene(R"({"kind": "button", "outlet": "btnGo", "action": "BtnGo_TouchUpInside"})"),
                   "outlet 'lblTitle' is not connected"},
        BrokenCase{"UnknownAction", firstScene(kGoodViews + R"(, {"kind": "button", "action": "Nope"})"),
                   "action 'Nope' is not an action"},
        BrokenCase{
            "MissingRoot",
            R"({"initialViewController": {"class": "UINavigationController", "root": "X"}, "scenes": []})",
            "root scene 'X' does not exist"},
        BrokenCase{
            "NotANavigationController",
            R"({"initialViewController": {"class": "UIViewController", "root": "First"}, "scenes": []})",
            "must be a UINavigationController"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
