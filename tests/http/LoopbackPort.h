#pragma once
// Loopback sockets for tests: a port that nothing listens on, and a listener that accepts connections
// (the kernel completes them) but never reads or answers, to stand for a service that hangs.

namespace testsupport {

// A port on 127.0.0.1 that was free a moment ago; a connection to it is refused.
int unusedLoopbackPort();

class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int port() const { return port_; }

private:
    int port_{0};
    int socket_{-1}; // after port_, which its initialiser sets
};

} // namespace testsupport
