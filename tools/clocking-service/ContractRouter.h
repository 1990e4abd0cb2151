#pragma once
// Maps a request of the contract to its operation and answers it from the store. Routes match on the
// raw path below the service's path prefix: fixed pieces literally, each value up to the next '/',
// and only then is each value decoded, so an encoded '/', '?' or '#' stays inside its value.

#include "tools/clocking-service/Answer.h"
#include "tools/clocking-service/ClockingStore.h"
#include "tools/clocking-service/RequestTarget.h"

#include <string>
#include <string_view>
#include <vector>

namespace clocking {

enum class Operation { None, AccountLookup, OperatorCheck, FetchCurrentClocking, ClockIn, ClockOut };

struct RouteMatch {
    Operation operation{Operation::None};
    // The path's values, decoded, in the order in which the path holds them.
    std::vector<std::string> values;
};

class ContractRouter {
public:
    explicit ContractRouter(std::string pathPrefix);

    // Operation::None when the path names no operation or a value's escape is broken.
    RouteMatch match(std::string_view rawPath) const;
    // 404 for Operation::None; 400 when a query value that the operation needs is missing or unusable.
    static Answer answer(const RouteMatch& route, const RequestTarget& target, ClockingStore& store);

private:
    std::string pathPrefix_;
};

} // namespace clocking
