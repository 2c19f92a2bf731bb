#include "tools/books/report.h"

#include <rapidjson/document.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <tuple>

#include "engine/format.h"

namespace books {
namespace {

std::string percent(double ratio, int decimals = 2) { return engine::format("%.*f", decimals, 100 * ratio); }

std::string oneIn(long spins, long count) {
    if (count == 0) return "never";
    const double every = static_cast<double>(spins) / count;
    return every < 10 ? engine::format("%.1f", every) : engine::format("%.0f", every);
}

std::string features(const std::optional<Run>& run) {
    if (!run) return "";
    std::string text;
    for (const auto& [name, count] : run->features)
        text += (text.empty() ? "" : ", ") + name + " 1 in " + oneIn(run->spins, count);
    return text.empty() ? "none" : text;
}

std::string returnOf(const std::optional<Run>& run) { return run ? percent(run->ratio) : "not run"; }
std::string hitOf(const std::optional<Run>& run) {
    return run && run->hitRate ? percent(*run->hitRate, 1) : "";
}

// Of a gzipped trace, a JSON line for every evaluated spin: the paid spins and those with a line win.
std::pair<long, long> countTrace(const std::filesystem::path& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return {0, 0};
    long paid = 0;
    long won = 0;
    std::string line;
    std::array<char, 4096> buffer{};
    while (gzgets(file, buffer.data(), buffer.size())) {
        line += buffer.data();
        if (line.back() != '\n') continue;
        rapidjson::Document spin;
        spin.Parse(line.c_str());
        line.clear();
        if (spin.HasParseError() || !spin.IsObject() || !spin.HasMember("mode")) continue;
        if (std::string_view(spin["mode"].GetString()) != "base") continue;
        ++paid;
        won += spin["line_win"].GetInt64() > 0;
    }
    gzclose(file);
    return {paid, won};
}

}  // namespace

std::optional<Run> readRun(const std::filesystem::path& folder, int gameType, int ratio) {
    const std::string stem = engine::format("%d-%d", gameType, ratio);
    std::ifstream json(folder / (stem + ".json"));
    std::string line;
    if (!json || !std::getline(json, line)) return std::nullopt;
    rapidjson::Document document;
    document.Parse(line.c_str());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("bet")) return std::nullopt;
    Run run;
    const double bet = document["bet"].GetDouble();
    run.ratio = bet > 0 ? document["won"].GetDouble() / bet : 0;
    run.spins = document["spins"].GetInt64();
    for (const auto& feature : document["features"].GetObject())
        run.features[feature.name.GetString()] = feature.value.GetInt64();
    // The paid spins and those of them with a line win, as counted from the run's trace or from the trace.
    std::ifstream hits(folder / (stem + ".hits"));
    long paid = 0;
    long won = 0;
    if (!(hits >> paid >> won)) std::tie(paid, won) = countTrace(folder / (stem + ".trace.jsonl.gz"));
    if (paid > 0) run.hitRate = static_cast<double>(won) / paid;
    return run;
}

namespace {

double errorsOff(const Exact& exact, const Simulated& simulated) {
    return simulated.ratioError > 0 ? (simulated.ratio - exact.ratio) / simulated.ratioError : 0;
}

}  // namespace

bool Row::withinThreeErrors() const {
    return std::abs(exact.ratio - simulated.ratio) <= 3 * simulated.ratioError;
}

bool Row::holds() const {
    return withinThreeErrors() ||
           (secondLook && std::abs(exact.ratio - secondLook->ratio) <= 3 * secondLook->ratioError);
}

namespace {

// The lowest and the highest of a column, with their titles.
template <class Value>
std::string range(const std::vector<Row>& rows, const Value& value, const char* name) {
    const Row* low = nullptr;
    const Row* high = nullptr;
    for (const Row& row : rows) {
        const std::optional<double> figure = value(row);
        if (!figure) continue;
        if (!low || *figure < *value(*low)) low = &row;
        if (!high || *figure > *value(*high)) high = &row;
    }
    if (!low) return "";
    return engine::format("| %s | %s (%s) | %s (%s) |\n", name, percent(*value(*low)).c_str(),
                          low->book->name.c_str(), percent(*value(*high)).c_str(), high->book->name.c_str());
}

}  // namespace

std::string markdown(const std::vector<Row>& rows, int spins, const std::string& runsNote,
                     const std::vector<std::string>& without) {
    std::ostringstream out;
    out << "# The books of the slot titles\n\n"
        << "Made by `scripts/books.sh` from the titles' own rules; do not edit by hand. Returns are in per "
           "cent "
           "of the total bet.\n\n"
        << "- **Exact**: what the base game's line pays return, worked out from the strips in play: from the "
           "reels' symbol counts where a line's pay depends on its own cells (and on what the title draws "
           "apart from the reels, at its odds), from every combination of stops where it depends on the "
           "whole "
           "window. A table below says how, title by title, and what else the base game pays.\n"
        << "- **Simulated**: the same rules over " << engine::format("%d", spins)
        << " unsteered spins (every reel stops anywhere as often), with one standard error; the hit rate is "
           "of spins with any line pay. **Off by** is the simulated return less the exact one, in standard "
           "errors. Where it is more than three, the title is simulated again over "
        << kSecondLook
        << " times as many spins from another seed (below the table), and the script fails "
           "if that too is more than three off (by chance alone a title falls that far about once in 370, "
           "more often where its pays have a long tail). Titles whose pays have a long tail show large "
           "standard errors.\n"
        << "- **Autoplay**: the real machine played by tapping, against the local server, at steering ratios "
           "100 and 150, for "
        << runsNote
        << ": won / bet from the run's JSON line, the hit rate of the paid spins from its trace where there "
           "is one, and each feature of the JSON's map as 1 in so many paid spins.\n\n";

    out << "## Base game line pays\n\n"
        << "| Type | Title | Exact | Simulated | Hit rate | Off by | Lines, bet |\n"
        << "|---:|---|---:|---:|---:|---:|---|\n";
    for (const Row& row : rows) {
        const Book& book = *row.book;
        const double errors = errorsOff(row.exact, row.simulated);
        out << "| " << book.gameType << " | " << book.name << " | " << percent(row.exact.ratio, 3) << " | "
            << percent(row.simulated.ratio) << " ± " << percent(row.simulated.ratioError) << " | "
            << percent(row.simulated.hitRate, 2) << " ± " << percent(row.simulated.hitError) << " | "
            << engine::format("%+.2f SE", errors) << " | "
            << (book.lines.empty() ? "cells" : std::to_string(book.lines.size())) << ", "
            << book.totalBetLines() << " line bets |\n";
    }

    if (std::ranges::any_of(rows, [](const Row& row) { return row.secondLook.has_value(); })) {
        out << "\n### A second look\n\n"
            << "| Type | Title | Exact | Spins | Simulated | Hit rate | Off by |\n"
            << "|---:|---|---:|---:|---:|---:|---:|\n";
        for (const Row& row : rows) {
            if (!row.secondLook) continue;
            const Simulated& again = *row.secondLook;
            out << "| " << row.book->gameType << " | " << row.book->name << " | "
                << percent(row.exact.ratio, 3) << " | " << engine::format("%d", secondLookSpins(spins))
                << " | " << percent(again.ratio) << " ± " << percent(again.ratioError) << " | "
                << percent(again.hitRate, 2) << " ± " << percent(again.hitError) << " | "
                << engine::format("%+.2f SE", errorsOff(row.exact, again)) << " |\n";
        }
    }

    out << "\n## Autoplay, steered by the server's ratio\n\n"
        << "| Type | Title | Return at 100 | Hit rate | Return at 150 | Hit rate | Features at 100 | "
           "Features at 150 |\n"
        << "|---:|---|---:|---:|---:|---:|---|---|\n";
    for (const Row& row : rows) {
        out << "| " << row.book->gameType << " | " << row.book->name << " | " << returnOf(row.ratio100)
            << " | " << hitOf(row.ratio100) << " | " << returnOf(row.ratio150) << " | " << hitOf(row.ratio150)
            << " | " << features(row.ratio100) << " | " << features(row.ratio150) << " |\n";
    }

    out << "\n## How each figure is worked out, and what it leaves out\n\n"
        << "| Type | Title | Exact figure | Not in it |\n|---:|---|---|---|\n";
    for (const Row& row : rows) {
        const Book& book = *row.book;
        const std::string by =
            row.exact.byWindows
                ? engine::format("every window (%llu)", static_cast<unsigned long long>(row.exact.outcomes))
                : "the reels' symbol counts";
        out << "| " << book.gameType << " | " << book.name << " | by " << by
            << (book.method.empty() ? "" : "; " + book.method) << " | " << book.leftOut << " |\n";
    }

    out << "\n## Summary\n\n| Column | Lowest | Highest |\n|---|---|---|\n"
        << range(
               rows, [](const Row& row) -> std::optional<double> { return row.exact.ratio; },
               "Exact line return")
        << range(
               rows, [](const Row& row) -> std::optional<double> { return row.simulated.hitRate; },
               "Hit rate")
        << range(
               rows,
               [](const Row& row) {
                   return row.ratio100 ? std::optional(row.ratio100->ratio) : std::nullopt;
               },
               "Autoplay at 100")
        << range(
               rows,
               [](const Row& row) {
                   return row.ratio150 ? std::optional(row.ratio150->ratio) : std::nullopt;
               },
               "Autoplay at 150");

    out << "\n## Titles whose figures stand apart\n\n";
    for (const Row& row : rows) {
        if (row.book->cause.empty()) continue;
        out << "- **" << row.book->name << "** (" << row.book->gameType << "): " << row.book->cause << "\n";
    }
    if (!without.empty()) {
        out << "\n## Slot titles without books yet\n\n";
        for (const std::string& title : without) out << "- " << title << "\n";
    }
    return out.str();
}

}  // namespace books
