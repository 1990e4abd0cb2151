#include "screens/SaveOutcome.h"

#include "model/RecordReader.h"
#include "resources/ServiceContract.h"
#include "resources/Texts.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace ferntally {
namespace {

// The media type without its parameters, compared without regard to case.
bool isJsonType(std::string_view contentType) {
    std::string_view type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back())))
        type.remove_suffix(1);
    return std::ranges::equal(type, contract::kJsonMediaType, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Whether a record read from a save's answer is one: it holds at least one of a clocking record's own
// members. Any JSON object reads as a record, so without this a 2xx answer such as `{}` or
// `{"error":"Session expired, please log in"}` (a gateway's or a login's, not the service's) would be
// taken as saved. A member whose value is null does not count, since null means absent in this
// contract, and neither does one the reader cannot take as text (an array or an object): a record
// holds what reads back from it.
bool isRecord(const ClockRecord& record) {
    return record != ClockRecord{};
}

} // namespace

SaveOutcome judgeSave(const http::Response& response) {
    if (!response.mayHaveArrived)
        return {SaveResult::notSaved, {}};
    // The service got the request and sent it elsewhere: whatever answered there is not its word.
    if (response.redirectedToOtherHost)
        return {SaveResult::unknown, {}};
    if (response.outcome == http::Outcome::ErrorStatus)
        return {SaveResult::notSaved, {}};
    if (!response.success || !isJsonType(response.contentType))
        return {SaveResult::unknown, {}};
    const std::optional<ClockRecord> record = readClockRecord(response.body);
    if (!record || !isRecord(*record))
        return {SaveResult::unknown, {}};
    return {SaveResult::saved, record->Message.value_or("")};
}

void showSaveUnknownAlert(ui::AlertView::ButtonHandler onOk) {
    showPlainAlert(std::string(texts::kSaveUnknownTitle), std::string(texts::kSaveUnknownMessage),
                   std::move(onOk));
}

std::string operatorLine(const ClockSession& session) {
    return session.OperatorNumber.value_or("") + std::string(texts::kOperatorSeparator) +
           session.OperatorName.value_or("");
}

} // namespace ferntally
