// docs/books.md: the tables of every title's books.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/books/book.h"

namespace books {

// One autoplay run: its JSON line and, where it was written, its trace.
struct Run {
    double ratio = 0;  // won / bet
    long spins = 0;
    std::optional<double> hitRate;  // of the paid spins, where the run's trace was counted
    std::map<std::string, long> features;
};

// From `folder`/T-R.json and, for the hit rate, T-R.hits ("paid spins, spins with a line win") or else the
// trace T-R.trace.jsonl.gz; none if the JSON is missing.
std::optional<Run> readRun(const std::filesystem::path& folder, int gameType, int ratio);

struct Row {
    const Book* book = nullptr;
    Exact exact;
    Simulated simulated;
    std::optional<Run> ratio100;
    std::optional<Run> ratio150;
    // Where the simulation is more than three standard errors off: the same rules simulated again, over
    // kSecondLook times as many spins (secondLookSpins) from another seed.
    std::optional<Simulated> secondLook;

    bool withinThreeErrors() const;
    // Within three errors, or else at the second look.
    bool holds() const;
};

inline constexpr int kSecondLook = 25;
inline int secondLookSpins(int spins) {
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{spins} * kSecondLook, INT_MAX));
}
// The seed of a title's second look, apart from every seed the first looks take.
inline std::uint64_t secondLookSeed(std::uint64_t seed, int gameType) {
    return seed + gameType + 1'000'000'000;
}

// `without`: the slot titles that have no book.
std::string markdown(const std::vector<Row>& rows, int spins, const std::string& runsNote,
                     const std::vector<std::string>& without);

}  // namespace books
