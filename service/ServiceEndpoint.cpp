#include "service/ServiceEndpoint.h"

#include "resources/ServiceContract.h"

#include <utility>

namespace ferntally {
namespace {

std::string& overridden() {
    static std::string address;
    return address;
}

} // namespace

std::string ServiceEndpoint::baseAddress() {
    const std::string& address = overridden();
    return address.empty() ? std::string(contract::kDefaultBaseAddress) : address;
}

void ServiceEndpoint::setBaseAddress(std::string address) {
    overridden() = std::move(address);
}

} // namespace ferntally
