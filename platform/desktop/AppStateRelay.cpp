/*
 * Maps Qt's states onto three ordered levels and walks from the stored level to the target one
 * step at a time, with one delegate call for each step.
 */
#include "platform/desktop/AppStateRelay.h"

#include "platform/ui/Application.h"

namespace desktop {

// Hidden and suspended both count as background; a value not listed falls back to inactive.
AppStateRelay::Level AppStateRelay::levelOf(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationActive:
        return Active;
    case Qt::ApplicationInactive:
        return Inactive;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        return Background;
    }
    return Inactive;
}

void AppStateRelay::apply(Qt::ApplicationState qtState) {
    const Level target = levelOf(qtState);
    ui::Application& app = ui::Application::shared();
    // Example: Background (0) to Active (2) steps up to Inactive (enter foreground), then to
    // Active (become active).
    while (state_ != target) {
        const bool up = target > state_;
        state_ = static_cast<Level>(state_ + (up ? 1 : -1));
        // The level moves even with no delegate, so hooks skipped before launch are not replayed
        // later.
        if (!app.delegate())
            continue;
        if (state_ == Active)
            app.becomeActive();
        else if (state_ == Background)
            app.enterBackground();
        else if (up)
            app.enterForeground();
        else
            app.resignActive();
    }
}

void AppStateRelay::terminate() {
    ui::Application& app = ui::Application::shared();
    if (app.delegate())
        app.terminate();
}

} // namespace desktop
