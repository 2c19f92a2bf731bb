// velmora-membench [TYPE]: the resident memory of a windowless game and its server, in megabytes, at spin
// 1,000 and 10,000, and before and after 50 further visits to the machine. Targets: under 64, and under 3 %
// growth in each of the two.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "tools/autoplay/gambler.h"
#include "tools/autoplay/json_line.h"
#include "tools/autoplay/run.h"

namespace {

double residentMegabytes() {
    double pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

}  // namespace

int main(int argc, char** argv) try {
    int type = 69;
    CLI::App commandLine("Measures the resident memory of a windowless game and its server on one machine.");
    commandLine.add_option("TYPE", type, "Game type")->capture_default_str();
    CLI11_PARSE(commandLine, argc, argv);
    autoplay::requirePlayable(type);
    autoplay::Session session(1);
    autoplay::JsonLine line;
    line.add("machine", type);

    const auto visit = [&](int spins, const std::function<void(int spin)>& afterSpin) {
        session.closePopups();
        session.enterMachine(type);
        const auto gambler = autoplay::gamblerFor(type, session, nullptr);
        for (int spin = 1; spin <= spins; ++spin) {
            gambler->playRound();
            afterSpin(spin);
        }
        session.closePopups();
        session.returnToLobby();
    };

    session.startInLobby(1'000'000'000);
    visit(10'000, [&](int spin) {
        if (spin == 1'000 || spin == 10'000) line.add("spin_" + std::to_string(spin), residentMegabytes());
    });
    line.add("before_visits", residentMegabytes());
    for (int round = 0; round < 50; ++round) visit(3, [](int) {});
    std::puts(line.add("after_visits", residentMegabytes()).text().c_str());
} catch (const std::exception& failure) {
    std::fprintf(stderr, "velmora-membench: %s\n", failure.what());
    return EXIT_FAILURE;
}
