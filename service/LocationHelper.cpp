#include "service/LocationHelper.h"

#include "platform/diagnostics/DiagnosticLog.h"
#include "platform/location/LocationService.h"
#include "platform/task/Task.h"
#include "resources/LocationSettings.h"

#include <memory>

namespace ferntally {
namespace {

// Worker thread. Waits for the service's answers here, so that the caller never does.
std::optional<location::Position> queryPosition() {
    try {
        location::LocationService& service = location::LocationService::shared();
        service.setDesiredAccuracy(locationsettings::kDesiredAccuracyMetres);
        if (std::optional<location::Position> last = service.lastKnownPosition().get())
            return last;
        if (!service.isAvailable() || !service.isEnabled())
            return std::nullopt;
        return service.requestFix(locationsettings::kFixTimeout, true).get();
    } catch (...) {
        diagnostics::DiagnosticLog::write(std::current_exception());
        return std::nullopt;
    }
}

} // namespace

std::future<std::optional<location::Position>> LocationHelper::GetCurrentPosition() {
    auto answer = std::make_shared<std::promise<std::optional<location::Position>>>();
    auto position = answer->get_future();
    try {
        task::Task::Run([answer] { answer->set_value(queryPosition()); });
    } catch (...) {
        // No worker thread could be started: nothing, as for any other failure.
        diagnostics::DiagnosticLog::write(std::current_exception());
        answer->set_value(std::nullopt);
    }
    return position;
}

} // namespace ferntally
