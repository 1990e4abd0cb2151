#pragma once
// The application loop and its delegate. launch() creates the delegate by its registered class name,
// loads the main storyboard, hands the delegate a window whose root is the storyboard's initial
// navigation controller, and calls the launch handler. main() then runs the front end's loop.
// Main thread only.

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

class Application;
using LaunchOptions = std::map<std::string, std::string>;

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool applicationDidFinishLaunchingWithOptions(Application& application,
                                                          const LaunchOptions& options) = 0;
    virtual void applicationWillResignActive(Application& application) = 0;
    virtual void applicationDidEnterBackground(Application& application) = 0;
    virtual void applicationWillEnterForeground(Application& application) = 0;
    virtual void applicationDidBecomeActive(Application& application) = 0;
    virtual void applicationWillTerminate(Application& application) = 0;

    virtual Window* window() const = 0;
    virtual void setWindow(std::unique_ptr<Window> window) = 0;
};

class Application {
public:
    static Application& shared();

    // The main storyboard's text, registered once before launch.
    static void setMainStoryboardText(std::string_view json);
    // The front end's event loop; runs until the app quits and answers its exit code.
    static void setRunLoop(std::function<int()> runLoop);

    // Launches without running a loop (tests drive the queue themselves). Answers the launch
    // handler's answer. Throws StoryboardError when the storyboard does not match the classes.
    static bool launch(std::string_view delegateClassName, const LaunchOptions& options = {});

    // Launches and runs the loop. A storyboard that does not match stops here with its message.
    static int main(int argc, char** argv, const char* principalClassName, const char* delegateClassName);

    ApplicationDelegate* delegate() const { return delegate_.get(); }
    Window* window() const { return delegate_ ? delegate_->window() : nullptr; }
    Storyboard* mainStoryboard() const { return storyboard_.get(); }

    // The front end reports the app's state changes here; each reaches the delegate.
    void resignActive() { delegate_->applicationWillResignActive(*this); }
    void enterBackground() { delegate_->applicationDidEnterBackground(*this); }
    void enterForeground() { delegate_->applicationWillEnterForeground(*this); }
    void becomeActive() { delegate_->applicationDidBecomeActive(*this); }
    void terminate() { delegate_->applicationWillTerminate(*this); }

    // Drops the delegate, its window and the storyboard (between tests).
    static void shutdown();

private:
    std::unique_ptr<Storyboard> storyboard_;
    std::unique_ptr<ApplicationDelegate> delegate_;
};

} // namespace ui
