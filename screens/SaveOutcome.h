#pragma once
// What both save screens share: the save itself, and what they show of a clocking that the service
// has recorded.

#include "conventions/Conventions.h"
#include "model/ClockSession.h"
#include "platform/http/Response.h"

#include <functional>
#include <string>
#include <string_view>

namespace ferntally {

// Any thread. The success alert's message: the answered record's message, empty when it has none. An answer
// that cannot be read still means the clocking was recorded, so it gives a plain "Saved." and never an error,
// which would invite a second, duplicate clocking.
std::string savedMessage(std::string_view body);

// The save of either screen, on the main thread: hands over the screen's progress step, sends the
// request (blocking the main thread until the service answers), hands over the hiding of the
// indicator and then exactly one alert: the success alert or the error alert with the body.
template <class Screen>
void saveAndReport(Screen& screen, const std::function<http::Response()>& send) {
    dispatchToMain([&screen] { screen.ShowSaveProgress(); });
    http::Response response = send();
    dispatchToMain([&screen] { screen.HideSaveProgress(); });
    if (response.success)
        dispatchToMain([&screen, message = savedMessage(response.body)] { screen.ShowSaveResult(message); });
    else
        dispatchToMain([&screen, response = std::move(response)] { screen.ShowResponseError(response); });
}

// Any thread. The operator's number, the separator and the name, an absent value counting as empty text.
std::string operatorLine(const ClockSession& session);

} // namespace ferntally
