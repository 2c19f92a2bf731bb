// Everything that reads bytes from outside, as functions that must survive any input. scripts/fuzz.sh
// searches for inputs that they don't survive; those found are kept in tests/fuzz/cases and replayed.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// They use the game's single objects, so a process runs one of them only.
struct Target {
    const char* name;
    void (*run)(std::string_view input);
    std::vector<std::string> (*seeds)();  // sound inputs to start from
};

std::span<const Target> targets();

extern const Target kReplyFrame, kReplyHandlers, kServerRequests;      // protocol.cpp
extern const Target kPackage, kFavorites, kMaintenancePage, kPicture;  // files.cpp
extern const Target kGameFrames, kWebRequests, kWebHeads;              // ports.cpp
extern const Target kPhoto, kDeviceFiles;                              // kept.cpp

}  // namespace fuzz
