// Plays one machine from sign-in back to the lobby, and reports on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace autoplay {

struct RunOptions {
    int machine = 0;
    int spins = 100;
    std::uint64_t seed = 1;
    int ratio = 100;
    std::int64_t chips = 0;  // to start with; 0 for plenty
    bool faults = false;
    std::string traceFile;
    std::string shotFolder;
    std::string untilFeature;  // ends the run early once counted
};

std::vector<int> playableGameTypes();
// Throws, naming the fault, when no machine has the game type.
void requirePlayable(int gameType);

// Prints the report as one JSON line. False if the balances differ, an asset is missing or the machine
// stalls.
bool runMachine(const RunOptions& options);

}  // namespace autoplay
