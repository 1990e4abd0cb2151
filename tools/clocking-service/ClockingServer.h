#pragma once
// The local clocking web service: a cpp-httplib server on 127.0.0.1 that answers the contract from a
// ClockingStore. Tests run it in-process on a free port, read the requests it received and the open
// clockings, and make it commit faults; the clocking-service program runs it on a fixed port.
// Every member may be called from any thread; the server's own threads are serialised internally.
// It answers every request, whatever it holds, and never lets an exception out.

#include "tools/clocking-service/ClockingStore.h"
#include "tools/clocking-service/Fault.h"
#include "tools/clocking-service/ReceivedRequest.h"

#include <memory>
#include <string>
#include <vector>

namespace clocking {

class ClockingServer {
public:
    // The path prefix is the path of the base address ("/api"); the contract's default without one.
    explicit ClockingServer(ClockingStore store, std::string pathPrefix = defaultPathPrefix());
    ~ClockingServer();
    ClockingServer(const ClockingServer&) = delete;
    ClockingServer& operator=(const ClockingServer&) = delete;

    // Listens on 127.0.0.1 at this port, 0 for a free one; false when it cannot. Once only.
    bool start(int port = 0);
    // Ends delays at once and waits for the server's threads. Also done by the destructor.
    void stop();

    int port() const;
    // "http://127.0.0.1:<port><prefix>": the address to give the app.
    std::string baseAddress() const;

    std::vector<ReceivedRequest> requests() const;
    void clearRequests();
    std::vector<OpenClocking> openClockings() const;

    // The next request not yet answered commits this fault; several wait in order.
    void failNext(Fault fault);
    // Every request whose raw path (prefix included) is this one commits this fault.
    void failPath(std::string rawPath, Fault fault);
    void clearFaults();

    // The path and the port of the contract's default base address.
    static std::string defaultPathPrefix();
    static int defaultPort();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace clocking
