#include "screens/SaveOutcome.h"

#include "model/RecordReader.h"
#include "resources/Texts.h"

namespace ferntally {

std::string savedMessage(std::string_view body) {
    const std::optional<ClockRecord> record = readClockRecord(body);
    if (!record)
        return std::string(texts::kSavedWithoutMessage);
    return record->Message.value_or("");
}

std::string operatorLine(const ClockSession& session) {
    return session.OperatorNumber.value_or("") + std::string(texts::kOperatorSeparator) +
           session.OperatorName.value_or("");
}

} // namespace ferntally
