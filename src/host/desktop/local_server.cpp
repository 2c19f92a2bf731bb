/*
 * Starts a child process, learns its ports from the one line it prints, and ends it with the
 * object.
 */
#include "host/desktop/local_server.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

#include "engine/files.h"
#include "engine/format.h"

namespace desktop {
namespace {

std::string readLine(int file) {
    std::string line;
    for (char next; read(file, &next, 1) == 1 && next != '\n';) line += next;
    return line;
}

}  // namespace

LocalServer::LocalServer(const std::string& dataFolder) {
    const std::string program = engine::programFolder() + "velmora-server";
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("can't start " + program);

    m_process = fork();
    if (m_process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // it goes with the game, however that ends
        setpgid(0, 0);                     // but outlives a Ctrl-C long enough to take the last reports
        // The copy on stdout lacks close-on-exec, so it passes through execl() while the pipe's
        // own descriptors close.
        dup2(output[1], STDOUT_FILENO);
        execl(program.c_str(), "velmora-server", "--data", dataFolder.c_str(), "--port", "0", "--web-port",
              "0", nullptr);
        _exit(EXIT_FAILURE);
    }
    // Otherwise the parent's own write end would keep the pipe open, and readLine() would wait for
    // ever on a server that died silently.
    close(output[1]);
    const std::string greeting = readLine(output[0]);
    close(output[0]);

    if (std::sscanf(greeting.c_str(), "ready port=%d web-port=%d", &m_port, &m_webPort) == 2) return;
    // A throwing constructor runs no destructor, so the child is ended here.
    stop();
    throw std::runtime_error(program + " did not start");
}

LocalServer::~LocalServer() { stop(); }

std::string LocalServer::webUrl() const { return engine::format("http://127.0.0.1:%d", m_webPort); }

void LocalServer::stop() {
    // A failed fork() leaves -1, which kill() would take as every process it may signal.
    if (m_process <= 0) return;
    kill(m_process, SIGTERM);
    waitpid(m_process, nullptr, 0);
}

}  // namespace desktop
