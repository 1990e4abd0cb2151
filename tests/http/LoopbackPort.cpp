#include "LoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace testsupport {
namespace {

// A socket bound to 127.0.0.1 on a free port; answers the socket and sets the port.
int boundSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot bind to 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

int listeningSocket(int& port, bool takesInLittle = false) {
    const int fd = boundSocket(port);
    if (takesInLittle) {
        // Set before listening, so that each connection offers a small window in small segments. A
        // client sizes its send buffer by the segment size, so it, too, takes in little at a time.
        const int receiveBuffer = 4096;
        const int segment = 536;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        ::setsockopt(fd, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
    }
    if (::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen");
    }
    return fd;
}

// A client that stops sending leaves the peer waiting this long at most.
void limitReads(int connection) {
    timeval limit{.tv_sec = 5, .tv_usec = 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

// Reads until the blank line that ends a request's head (a GET has no body), the end of the
// stream, or the read limit; answers what was read.
std::string readHead(int connection) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::read(connection, buffer, sizeof buffer);
        if (got <= 0)
            break;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    return head;
}

// Reads exactly `count` bytes, fewer only at the end of the stream or the read limit.
std::string readBytes(int connection, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(connection, bytes.data() + got, count - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

// Reads and drops what comes until the client closes its side, or the read limit.
void drain(int connection) {
    char buffer[4096];
    while (::read(connection, buffer, sizeof buffer) > 0) {
    }
}

} // namespace

int unusedLoopbackPort() {
    int port = 0;
    ::close(boundSocket(port));
    return port;
}

SilentListener::SilentListener() : socket_(listeningSocket(port_)) {}

SilentListener::~SilentListener() {
    ::close(socket_);
}

RawPeer::RawPeer(std::string answer, Reading reading)
    : answer_(std::move(answer)), reading_(reading),
      socket_(listeningSocket(port_, reading == Reading::FirstBytesThenStall)), thread_([this] { serve(); }) {
}

RawPeer::~RawPeer() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    // Wakes the accept() that the thread waits in.
    ::shutdown(socket_, SHUT_RDWR);
    thread_.join();
    ::close(socket_);
}

std::string RawPeer::address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> RawPeer::requestLines() const {
    std::lock_guard lock(mutex_);
    return requestLines_;
}

void RawPeer::serve() {
    for (;;) {
        const int connection = ::accept(socket_, nullptr, nullptr);
        if (connection < 0)
            return;
        answer(connection);
        ::close(connection);
    }
}

void RawPeer::answer(int connection) {
    limitReads(connection);
    if (reading_ == Reading::FirstBytesThenStall) {
        const std::string first = readBytes(connection, kFirstBytes);
        std::unique_lock lock(mutex_);
        requestLines_.push_back(first);
        stopping_.wait(lock, [this] { return stopped_; });
        return;
    }
    const std::string head = readHead(connection);
    if (head.empty())
        return;
    {
        std::lock_guard lock(mutex_);
        requestLines_.push_back(head.substr(0, head.find("\r\n")));
    }
    for (std::size_t written = 0; written < answer_.size();) {
        const ssize_t sent =
            ::send(connection, answer_.data() + written, answer_.size() - written, MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        written += static_cast<std::size_t>(sent);
    }
    // Closes only after the client has closed its side, so that nothing unread turns the close into
    // a reset that could overtake the answer.
    ::shutdown(connection, SHUT_WR);
    drain(connection);
}

} // namespace testsupport
