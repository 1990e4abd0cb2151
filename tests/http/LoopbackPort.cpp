#include "LoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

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

} // namespace

int unusedLoopbackPort() {
    int port = 0;
    ::close(boundSocket(port));
    return port;
}

SilentListener::SilentListener() : socket_(boundSocket(port_)) {
    if (::listen(socket_, 16) != 0) {
        ::close(socket_);
        throw std::runtime_error("cannot listen");
    }
}

SilentListener::~SilentListener() {
    ::close(socket_);
}

} // namespace testsupport
