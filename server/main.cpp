// velmora-server: the local server as a program of its own.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "server/families/party.h"
#include "server/server.h"

// Turns the command line into options, runs the server until a stop signal, and reports its ports
// on standard output. The main thread only waits once the server is up. SIGTERM or SIGINT ends
// that wait, and leaving the `try` block destroys the server before the process exits with 0.
int main(int argc, char** argv) {
    server::Options options{.port = 9339, .webPort = 8339};
    int key = options.initialKey;

    CLI::App commandLine("The local game server, web service and content host of Velmora Casino.");
    commandLine.option_defaults()->always_capture_default();
    const CLI::Range ports(0, 65535);
    commandLine.add_option("--data", options.data, "Folder for the books")->required();
    commandLine.add_option("--port", options.port, "Game port; 0 takes a free one")->check(ports);
    commandLine.add_option("--web-port", options.webPort, "Web port; 0 takes a free one")->check(ports);
    commandLine.add_option("--key", key, "Initial packet key")->check(CLI::Range(0, 255));
    CLI11_PARSE(commandLine, argc, argv);
    // The range check has already refused 256, which this cast would turn into 0.
    options.initialKey = static_cast<server::Key>(key);

    // Blocked before any thread starts, so that only the wait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        server::Server server(options);
        server.with([](server::Books& books) { server::scheduleParties(books); });
        std::printf("ready port=%d web-port=%d\n", server.port(), server.webPort());
        // Output to a pipe is buffered, so a parent process reading the ports would otherwise see
        // nothing until exit.
        std::fflush(stdout);
        int received = 0;
        // A signal that arrived during start-up is still pending, and ends this wait at once.
        sigwait(&stopSignals, &received);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "velmora-server: %s\n", failure.what());
        return EXIT_FAILURE;
    }
}
