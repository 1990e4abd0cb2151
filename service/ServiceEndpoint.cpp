/*
 * Keeps the overriding address and the limits in function-local statics created on first use; an
 * empty override means the built-in contract address is used.
 */
#include "service/ServiceEndpoint.h"

#include "resources/ServiceContract.h"

#include <utility>

namespace ferntally {
namespace {

std::string& overridden() {
    static std::string address;
    return address;
}

http::Limits& currentLimits() {
    static http::Limits limits;
    return limits;
}

} // namespace

std::string ServiceEndpoint::baseAddress() {
    const std::string& address = overridden();
    return address.empty() ? std::string(contract::kDefaultBaseAddress) : address;
}

http::Limits ServiceEndpoint::limits() {
    return currentLimits();
}

void ServiceEndpoint::setBaseAddress(std::string address, http::Limits limits) {
    overridden() = std::move(address);
    // The limits are replaced on every call, so resetting the address resets them too.
    currentLimits() = limits;
}

} // namespace ferntally
