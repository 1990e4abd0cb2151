#pragma once
// One request as the clocking service received it, for tests to inspect: the target as it came, the
// path raw and decoded, the query values decoded, and the operation with its decoded path values.

#include "tools/clocking-service/ContractRouter.h"

#include <string>
#include <utility>
#include <vector>

namespace clocking {

struct ReceivedRequest {
    std::string method{};
    std::string target{};  // path and query, still encoded
    std::string rawPath{}; // still encoded
    std::string path{};    // decoded as a whole
    std::vector<std::pair<std::string, std::string>> query{};
    Operation operation{Operation::None};
    std::vector<std::string> pathValues{};
};

} // namespace clocking
