/*
 * Starts a real nginx for a test and stops it again. The constructor makes up to five attempts.
 * Each attempt picks a free loopback port, writes nginx.conf into the folder with every "{dir}"
 * filled in, and spawns nginx in the foreground. It then polls every 10 ms, for up to 10 seconds,
 * until the port accepts a connection or the child exits. stop sends SIGTERM and reaps the child;
 * the destructor and a timed-out attempt both call it, and a pid_ of -1 means no child is running.
 */
#include "NginxServer.h"

#include "LoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace testsupport {
namespace {

// Replaces every occurrence, resuming the search after the inserted text so a `to` that contains
// `from` is not expanded again; e.g. "{dir}/a {dir}/b" with "{dir}" → "/tmp/x" gives "/tmp/x/a
// /tmp/x/b".
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Opens a fresh socket for each probe and closes it whether or not the connect succeeded; success
// means nginx is listening on the port.
bool accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// The whole nginx.conf, with one worker. The pid file, error log and every temp path sit under
// "{dir}", which tryStart replaces in this text and in serverBlock alike.
std::string configuration(const std::string& serverBlock, int port) {
    return "worker_processes 1;\n"
           "pid {dir}/nginx.pid;\n"
           "error_log {dir}/error.log;\n"
           "events { worker_connections 64; }\n"
           "http {\n"
           "  access_log off;\n"
           "  default_type application/octet-stream;\n"
           "  client_body_temp_path {dir}/client_body;\n"
           "  proxy_temp_path {dir}/proxy;\n"
           "  fastcgi_temp_path {dir}/fastcgi;\n"
           "  uwsgi_temp_path {dir}/uwsgi;\n"
           "  scgi_temp_path {dir}/scgi;\n"
           "  server {\n"
           "    listen 127.0.0.1:" +
           std::to_string(port) + ";\n" + serverBlock + "\n  }\n}\n";
}

} // namespace

// The sbin folders are searched first, then each PATH entry in order, and the first executable
// "nginx" wins; PATH "/a:/b" gives /usr/sbin, /usr/local/sbin, /sbin, /a, /b.
std::optional<std::filesystem::path> NginxServer::program() {
    std::vector<std::string> folders{"/usr/sbin", "/usr/local/sbin", "/sbin"};
    if (const char* path = std::getenv("PATH")) {
        std::string rest = path;
        // Each pass takes the text before the first colon and erases through that colon; what
        // follows the last colon is added after the loop.
        for (std::size_t colon; (colon = rest.find(':')) != std::string::npos; rest.erase(0, colon + 1))
            folders.push_back(rest.substr(0, colon));
        folders.push_back(rest);
    }
    for (const std::string& folder : folders) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "nginx";
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

NginxServer::NginxServer(const std::filesystem::path& program, const std::string& serverBlock,
                         const std::filesystem::path& folder)
    : folder_(folder) {
    // Another test may take the free port before nginx binds it; a new port is tried then.
    for (int attempt = 0; attempt < 5; ++attempt)
        if (tryStart(program, serverBlock))
            return;
    // Reached only when every attempt failed; the error log in the folder holds nginx's own
    // reason.
    throw std::runtime_error("nginx did not start; see " + (folder_ / "error.log").string());
}

NginxServer::~NginxServer() {
    stop();
}

bool NginxServer::tryStart(const std::filesystem::path& program, const std::string& serverBlock) {
    // The port was free when chosen but may be taken again before nginx binds it, which makes
    // nginx exit and this attempt fail.
    port_ = unusedLoopbackPort();
    const std::string dir = folder_.string();
    const std::filesystem::path conf = folder_ / "nginx.conf";
    std::ofstream(conf) << replaced(configuration(serverBlock, port_), "{dir}", dir);
    const std::string errorLog = (folder_ / "error.log").string();
    // "daemon off;" keeps nginx in the foreground, so pid_ is the process that stop signals and
    // waits for; -p, -e and -c keep nginx on the folder's files.
    std::vector<std::string> args{program.string(), "-p", dir,          "-e", errorLog, "-c",
                                  conf.string(),    "-g", "daemon off;"};
    // These pointers point into args, which must outlive the spawn call.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // A child that has already exited, for example because it could not bind the port, is
        // reaped here; pid_ is cleared so stop has nothing to kill.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        if (accepts(port_))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // On timeout the child is killed and reaped before the next attempt picks another port.
    stop();
    return false;
}

void NginxServer::stop() {
    // Guard that lets stop be called more than once: after the first call pid_ is -1.
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

} // namespace testsupport
