#pragma once
// The application delegate. Launch makes the platform's one initialisation call and answers true;
// the window comes from the main storyboard through setWindow. The other lifecycle handlers do nothing:
// nothing is stored, restored or refreshed.

#include "platform/ui/Application.h"

#include <memory>

namespace ferntally {

class AppDelegate : public ui::ApplicationDelegate {
public:
    // The runtime class name the delegate is registered and launched by.
    static constexpr const char* kClassName = "AppDelegate";

    bool applicationDidFinishLaunchingWithOptions(ui::Application& application,
                                                  const ui::LaunchOptions& options) override;
    void applicationWillResignActive(ui::Application&) override {}
    void applicationDidEnterBackground(ui::Application&) override {}
    void applicationWillEnterForeground(ui::Application&) override {}
    void applicationDidBecomeActive(ui::Application&) override {}
    void applicationWillTerminate(ui::Application&) override {}

    ui::Window* window() const override { return window_.get(); }
    void setWindow(std::unique_ptr<ui::Window> window) override { window_ = std::move(window); }

private:
    std::unique_ptr<ui::Window> window_;
};

} // namespace ferntally
