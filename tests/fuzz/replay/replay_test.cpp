#include <gtest/gtest.h>

#include "engine/log.h"
#include "tests/fuzz/targets/targets.h"

namespace {

std::string fromHex(const std::string& digits) {
    std::string bytes;
    for (std::size_t at = 0; at + 1 < digits.size(); at += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(at, 2), nullptr, 16));
    return bytes;
}

using BadInput = testing::TestWithParam<fuzz::Target>;

// A case file has one input to a line, in hexadecimal, each under a comment on what it once did.
TEST_P(BadInput, SeedsAndEarlierFindsAreSurvived) {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    const fuzz::Target& target = GetParam();
    for (const std::string& seed : target.seeds()) target.run(seed);

    std::ifstream cases(std::string(FUZZ_CASES) + target.name + ".txt");
    for (std::string line; std::getline(cases, line);) {
        if (!line.starts_with('#')) target.run(fromHex(line));
    }
}

INSTANTIATE_TEST_SUITE_P(, BadInput, testing::ValuesIn(fuzz::targets()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
