/*
 * Holds the process's single application, its storyboard text and its run loop. launch binds the
 * main queue to the calling thread, then creates the delegate by name, loads the storyboard and
 * gives the delegate its window. main wraps launch and then runs the loop.
 */
#include "platform/ui/Application.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/MainQueue.h"

#include <iostream>

namespace ui {
namespace {

std::string& storyboardText() {
    static std::string text;
    return text;
}

std::function<int()>& runLoop() {
    static std::function<int()> loop;
    return loop;
}

} // namespace

Application& Application::shared() {
    static Application app;
    return app;
}

void Application::setMainStoryboardText(std::string_view json) {
    storyboardText() = std::string(json);
}

void Application::setRunLoop(std::function<int()> loop) {
    runLoop() = std::move(loop);
}

bool Application::launch(std::string_view delegateClassName, const LaunchOptions& options) {
    Application& app = shared();
    MainQueue::bindToCurrentThread();
    // Any earlier delegate is replaced and destroyed here.
    app.delegate_ = ClassRegistry::shared().createDelegate(delegateClassName);
    // An unknown name stops the launch before the storyboard is loaded.
    if (!app.delegate_)
        throw StoryboardError("application: no delegate class named '" + std::string(delegateClassName) +
                              "'");
    app.storyboard_ = Storyboard::load(storyboardText(), ClassRegistry::shared());
    app.delegate_->setWindow(std::make_unique<Window>(app.storyboard_->instantiateInitialViewController()));
    return app.delegate_->applicationDidFinishLaunchingWithOptions(app, options);
}

int Application::main(int argc, char** argv, const char* principalClassName, const char* delegateClassName) {
    try {
        launch(delegateClassName ? delegateClassName : "");
    } catch (const StoryboardError& e) {
        // Only StoryboardError is turned into exit code 1; other exceptions leave main.
        std::cerr << e.what() << '\n';
        return 1;
    }
    // With no loop registered, main returns 0 right after launch.
    return runLoop() ? runLoop()() : 0;
}

void Application::shutdown() {
    Application& app = shared();
    app.delegate_.reset();
    app.storyboard_.reset();
}

} // namespace ui
