#pragma once
// What both save screens share: the save itself, how its answer is judged, and what they show of a
// clocking that the service has recorded. A save ends in exactly one of three outcomes: saved, not
// saved (the screen stays and the save may be sent again) or unknown (it may or may not have been
// recorded, so the user is sent to look instead of being invited to clock a second time).

#include "conventions/Conventions.h"
#include "model/ClockSession.h"
#include "platform/http/Response.h"

#include <functional>
#include <string>

namespace ferntally {

enum class SaveResult { saved, notSaved, unknown };

struct SaveOutcome {
    SaveResult result{SaveResult::unknown};
    // Saved: the recorded clocking's message, empty when it has none.
    std::string message;
};

// Any thread. A save is judged by its last answer. Saved: a 2xx JSON answer, from the service's own
// host, whose body is a clocking record holding at least one of its members. Not saved: the service's
// answer outside 2xx, or a request of which no byte was sent. Unknown: everything else (an answer
// from another host after a redirect, or none after sending, included), since the request may have
// been carried out and its answer lost or unreadable.
SaveOutcome judgeSave(const http::Response& response);

// The save of either screen, on the main thread: hands over the screen's progress step, sends the
// request (the main thread waits, the window kept alive, until the service answers), hands over the
// hiding of the indicator and then exactly one alert: the success alert, the error alert with the
// body, or the unknown-outcome alert.
template <class Screen>
void saveAndReport(Screen& screen, const std::function<http::Response()>& send) {
    dispatchToMain([&screen] { screen.ShowSaveProgress(); });
    http::Response response;
    waitKeepingWindowAlive([&] { response = send(); });
    dispatchToMain([&screen] { screen.HideSaveProgress(); });
    SaveOutcome outcome = judgeSave(response);
    switch (outcome.result) {
    case SaveResult::saved:
        dispatchToMain([&screen, message = std::move(outcome.message)] { screen.ShowSaveResult(message); });
        break;
    case SaveResult::notSaved:
        dispatchToMain([&screen, response = std::move(response)] { screen.ShowResponseError(response); });
        break;
    case SaveResult::unknown:
        dispatchToMain([&screen] { screen.ShowSaveUnknown(); });
        break;
    }
}

// Main thread. The unknown-outcome alert of either screen; its button runs `onOk`, which returns home.
void showSaveUnknownAlert(ui::AlertView::ButtonHandler onOk);

// Any thread. The operator's number, the separator and the name, an absent value counting as empty text.
std::string operatorLine(const ClockSession& session);

} // namespace ferntally
