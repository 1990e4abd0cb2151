#pragma once
// Loopback sockets for tests: a port that nothing listens on; a listener that accepts connections
// (the kernel completes them) but never reads or answers, to stand for a service that hangs; and a
// raw peer that reads each request and answers bytes that no HTTP server would send.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// Listens on 127.0.0.1 at a free port. On its own thread it takes one connection at a time, reads
// the request's head, records its first line, then writes `answer` as it stands and closes the
// connection. A request is recorded before any byte of the answer is written, so a client that has
// read the answer finds its request among requestLines().
// Reading::FirstBytesThenStall stands for a server that stops taking in a long request part-way:
// the peer takes in little at a time (small segments, a small window), reads only the request's
// first kFirstBytes bytes, records them, and then reads and answers nothing more until it is
// destroyed.
class RawPeer {
public:
    enum class Reading { WholeHead, FirstBytesThenStall };
    static constexpr std::size_t kFirstBytes = 1024;

    explicit RawPeer(std::string answer, Reading reading = Reading::WholeHead);
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string address(const std::string& path = {}) const;
    // The first line of each request read, such as "GET /api/x HTTP/1.1" (or its first bytes, as the
    // peer reads them); any thread.
    std::vector<std::string> requestLines() const;

private:
    void serve(); // on thread_
    void answer(int connection);

    const std::string answer_;
    const Reading reading_;
    int port_{0};
    int socket_{-1}; // after port_, which its initialiser sets
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_{false};
    std::vector<std::string> requestLines_;
    std::thread thread_; // last: it starts once everything it reads is in place
};

} // namespace testsupport
