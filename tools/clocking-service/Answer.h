#pragma once
// One answer of the clocking service before it goes on the wire: a status, a body and its type.
// JSON answers carry the records of the contract; refusals carry one short plain-text sentence that
// the app shows to its user as it stands.

#include <string>
#include <string_view>
#include <utility>

namespace clocking {

struct Answer {
    int status{200};
    std::string body;
    std::string contentType{"application/json; charset=utf-8"};

    static Answer json(std::string body) { return {200, std::move(body)}; }
    static Answer refusal(int status, std::string_view sentence) {
        return {status, std::string(sentence), "text/plain; charset=utf-8"};
    }
};

} // namespace clocking
