#pragma once
// A real nginx on 127.0.0.1 for tests, run from its own configuration in a temporary folder:
// started with "-p <folder> -c <conf> -g 'daemon off;'" on a free port and stopped by its owner.

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace testsupport {

class NginxServer {
public:
    // The nginx program, or nothing when it is not installed.
    static std::optional<std::filesystem::path> program();

    // `serverBlock` is the inside of the server block after its listen line; "{dir}" in it stands for
    // the temporary folder. Throws std::runtime_error when nginx does not come up.
    NginxServer(const std::filesystem::path& program, const std::string& serverBlock,
                const std::filesystem::path& folder);
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    int port() const { return port_; }

private:
    bool tryStart(const std::filesystem::path& program, const std::string& serverBlock);
    void stop();

    std::filesystem::path folder_;
    int port_{0};
    pid_t pid_{-1};
};

} // namespace testsupport
