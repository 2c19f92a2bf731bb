// The desktop game's command line.
#pragma once

#include <optional>
#include <string>

#include "engine/geometry.h"

namespace desktop {

struct Options {
    // Nothing after --help, which it prints. Throws std::runtime_error, with a line for the user, on a bad
    // option.
    static std::optional<Options> parse(int argc, const char* const* argv);

    std::string dataFolder;
    engine::Size windowSize{960, 640};
    std::string serverHost;  // empty: the game starts a server of its own
    std::optional<int> serverPort;
    std::string webUrl;
};

}  // namespace desktop
