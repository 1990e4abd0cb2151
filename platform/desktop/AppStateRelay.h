#pragma once
// Tells the app's delegate when the application changes state, as the phone does: active,
// inactive (resign active / become active) and in the background (enter background / enter
// foreground). A jump over a state passes through it, so the delegate always hears the full road,
// e.g. active -> background is resign active, then enter background. Nothing reaches a delegate
// before the app has launched. GUI thread only.

#include <Qt>

namespace desktop {

class AppStateRelay {
public:
    explicit AppStateRelay(Qt::ApplicationState initial) : state_{levelOf(initial)} {}

    void apply(Qt::ApplicationState state);
    // At quit.
    void terminate();

private:
    enum Level { Background = 0, Inactive = 1, Active = 2 };
    static Level levelOf(Qt::ApplicationState state);

    Level state_;
};

} // namespace desktop
