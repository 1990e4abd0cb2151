/*
 * Implements the screen, alert and thread helpers as thin calls onto the ui layer: the storyboard
 * and navigation controller for screens, AlertView and Dialogs for messages, MainQueue and
 * BlockingWait for threads. pushScreen alone adds logic of its own, checking the scene's class
 * name before it fills and pushes the screen.
 */
#include "conventions/Conventions.h"

#include "platform/ui/BlockingWait.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "resources/Texts.h"

namespace ferntally {

ui::ViewController& pushScreen(ui::ViewController& current, std::string_view identifier,
                               std::string_view expectedClass,
                               const std::function<void(ui::ViewController&)>& fill) {
    std::unique_ptr<ui::ViewController> next = current.storyboard()->instantiateViewController(identifier);
    // The check comes before fill, so a scene of the wrong class is never filled or pushed; it is
    // destroyed with next as the exception leaves.
    if (next->className() != expectedClass)
        throw std::logic_error("scene '" + std::string(identifier) + "' is a " + next->className() +
                               ", not a " + std::string(expectedClass));
    if (fill)
        fill(*next);
    // Taken before the move, since next is empty once the navigation controller owns the screen.
    ui::ViewController& pushed = *next;
    ui::NavigationController* navigation = current.navigationController();
    // The bar is hidden on every push, whatever the screen before showed.
    navigation->setNavigationBarHidden(true, true);
    navigation->pushViewController(std::move(next), true);
    return pushed;
}

void pushNewHomeScreen(ui::ViewController& current) {
    ui::ViewController& home = pushScreen(current, ids::kHomeScreen, "ViewController");
    // Nothing can show the screens beneath again; they go once nothing still refers to them.
    home.navigationController()->releaseScreensBeneath(home);
}

void dispatchToMain(std::function<void()> step) {
    ui::MainQueue::post(std::move(step));
}

void showPlainAlert(std::string title, std::string message, ui::AlertView::ButtonHandler onOk) {
    // OK takes the cancel-button place, where askYesNo puts No, and there are no other buttons, so
    // isConfirmed answers false for OK here.
    auto alert = std::make_unique<ui::AlertView>(std::move(title), std::move(message),
                                                 std::string(texts::kOk), std::vector<std::string>{});
    alert->buttonHandler = std::move(onOk);
    ui::AlertView::show(std::move(alert));
}

void showErrorAlert(std::string message) {
    showPlainAlert(std::string(texts::kErrorTitle), std::move(message));
}

void askYesNo(std::string title, std::string message, ui::AlertView::ButtonHandler handler) {
    const ui::Bundle& bundle = ui::Bundle::main();
    auto alert = std::make_unique<ui::AlertView>(
        std::move(title), std::move(message), bundle.localizedString(texts::kNoKey),
        std::vector<std::string>{bundle.localizedString(texts::kYesKey)});
    alert->buttonHandler = std::move(handler);
    ui::AlertView::show(std::move(alert));
}

bool isConfirmed(const ui::AlertView& alert, long pressedIndex) {
    // Any index other than the cancel button's counts as yes; with askYesNo's single extra button,
    // that index is Yes.
    return pressedIndex != alert.cancelButtonIndex();
}

void showLoading(std::string text) {
    ui::Dialogs::showLoading(std::move(text));
}

void hideLoading() {
    ui::Dialogs::hideLoading();
}

void showSimpleAlert(std::string message, std::string title) {
    ui::Dialogs::simpleAlert(std::move(message), std::move(title));
}

void waitKeepingWindowAlive(const std::function<void()>& work) {
    ui::BlockingWait::run(work);
}

} // namespace ferntally
