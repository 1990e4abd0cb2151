/*
 * Tests the loading indicator and alert helpers by their state and by the lines they add to the
 * shared event log. SetUp closes all alerts, hides loading and clears the log, so each test starts
 * from nothing shown.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/EventLog.h"

#include <gtest/gtest.h>

namespace {

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::AlertView::dismissAllForTesting();
        ui::Dialogs::hideLoading();
        ui::EventLog::shared().clear();
    }
};

TEST_F(DialogsTest, HidingTheIndicatorWhenNoneIsShownChangesNothing) {
    ui::Dialogs::hideLoading();
    EXPECT_FALSE(ui::Dialogs::loading());
    EXPECT_TRUE(ui::EventLog::shared().events().empty());

    ui::Dialogs::showLoading("Working");
    ui::Dialogs::hideLoading();
    // A second hide logs nothing, so the log has a single hidden line.
    ui::Dialogs::hideLoading();
    EXPECT_EQ(ui::EventLog::shared().lines(),
              (std::vector<std::string>{"loading shown: Working", "loading hidden"}));
}

TEST_F(DialogsTest, AnAlertClosesOnItsButtonAndThenCallsItsHandlerWithTheIndex) {
    auto alert = std::make_unique<ui::AlertView>("Title", "Message", "No", std::vector<std::string>{"Yes"});
    // Starts at -2, so a handler that never runs is visible.
    long pressed = -2;
    bool shownWhileHandling = true;
    alert->buttonHandler = [&](ui::AlertView& sender, long index) {
        pressed = index;
        // The handler sees no alert presented: the alert closes before its handler is called.
        shownWhileHandling = !ui::AlertView::presented().empty();
        // The cancel button "No" is index 0, so "Yes" is index 1.
        EXPECT_EQ(sender.cancelButtonIndex(), 0);
    };
    ui::AlertView::show(std::move(alert)).pressButton(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(shownWhileHandling);
    EXPECT_EQ(
        ui::EventLog::shared().lines(),
        (std::vector<std::string>{"alert shown: Title | Message | No, Yes", "alert closed: Title | Yes"}));
}

TEST_F(DialogsTest, TheSimpleAlertHasTheServicesOwnButtonAndDoesNothingElse) {
    ui::Dialogs::simpleAlert("Nothing read", "Scan");
    ASSERT_EQ(ui::AlertView::presented().size(), 1u);
    ui::AlertView& alert = *ui::AlertView::presented().front();
    // The only button is the default title; "Scan" does not become a button.
    EXPECT_EQ(alert.buttonTitles(), std::vector<std::string>{ui::Dialogs::kDefaultButtonTitle});
    alert.pressButton(0);
    EXPECT_TRUE(ui::AlertView::presented().empty());
}

} // namespace
