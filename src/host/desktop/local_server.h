// The server process that the desktop game starts for itself.
#pragma once

#include <sys/types.h>

#include <string>

namespace desktop {

// velmora-server on free ports, for as long as this object lives or the game runs.
class LocalServer {
public:
    // Returns once it accepts connections. Throws std::runtime_error, with a line for the user, if it
    // doesn't.
    explicit LocalServer(const std::string& dataFolder);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int port() const { return m_port; }
    std::string webUrl() const;

private:
    void stop();

    pid_t m_process = -1;
    int m_port = 0;
    int m_webPort = 0;
};

}  // namespace desktop
