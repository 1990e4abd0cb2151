// A main-thread-only ui call from a worker thread aborts at once, naming the entry point; the same
// calls on the main thread go through.

#include "platform/ui/AlertView.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/PickerView.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

// Runs the call on a new thread and waits for it.
void onWorker(const std::function<void()>& call) {
    std::thread worker(call);
    worker.join();
}

class MainThreadCheckTest : public testing::Test {
protected:
    void SetUp() override {
        // The child re-runs the test from the start, so that no thread but the main one exists
        // when it forks.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ui::MainQueue::bindToCurrentThread();
    }
    void TearDown() override { ui::AlertView::dismissAllForTesting(); }

    ui::Label label;
    ui::PickerView picker;
};

TEST_F(MainThreadCheckTest, ALabelChangeFromAWorkerAbortsNamingTheEntryPoint) {
    EXPECT_DEATH(onWorker([this] { label.setText("from a worker"); }),
                 "Label::setText called off the main thread");
    label.setText("on the main thread");
    EXPECT_EQ(label.text(), "on the main thread");
}

TEST_F(MainThreadCheckTest, AlertsDialogsAndPickersFromAWorkerAbortAsWell) {
    EXPECT_DEATH(onWorker([] { ui::Dialogs::showLoading("Working"); }), "Dialogs::showLoading");
    EXPECT_DEATH(onWorker([] { ui::Dialogs::simpleAlert("Message", "Title"); }), "Dialogs::simpleAlert");
    EXPECT_DEATH(onWorker([this] { picker.selectRow(1, 0); }), "PickerView::selectRow");
    ui::AlertView& alert = ui::AlertView::show(
        std::make_unique<ui::AlertView>("Title", "Message", "OK", std::vector<std::string>{}));
    EXPECT_DEATH(onWorker([&alert] { alert.pressButton(0); }), "AlertView::pressButton");
}

} // namespace
