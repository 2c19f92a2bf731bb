// velmora-books: the books of every slot title's base game, as docs/books.md has them.
#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>
#include <thread>

#include "engine/format.h"
#include "titles/registry.h"
#include "tools/books/report.h"
#include "tools/books/titles.h"

// Works out the return of each chosen title twice, exactly and by simulation, and checks one
// against the other. The options choose the titles, the effort and an optional folder of runs;
// worker threads then fill one row per title, and once they have finished the rows go to standard
// output as Markdown. Rows whose figures disagree are reported on standard error and make the exit
// status a failure, as does an exception caught here.
int main(int argc, char** argv) try {
    std::string runs;
    int spins = 1'000'000;
    std::uint64_t seed = 25;
    int jobs = 1;
    std::vector<int> only;
    std::string runsNote = "100,000 paid spins at each ratio";

    CLI::App commandLine("Works out and measures the return of every slot title's base game line pays.");
    // Must come before the options are added, since they take over these defaults when created; it
    // makes the help show each variable's starting value.
    commandLine.option_defaults()->always_capture_default();
    commandLine.add_option("--runs", runs, "A folder of autoplay runs: T-R.json and T-R.hits")
        ->type_name("DIR");
    commandLine.add_option("--runs-note", runsNote, "What the runs were, for the text");
    commandLine.add_option("--spins", spins, "Simulated spins for each title")->check(CLI::PositiveNumber);
    commandLine.add_option("--seed", seed, "Of the simulation; each title adds its game type");
    // With no jobs there would be no worker and the rows would stay unfilled, hence the check.
    commandLine.add_option("-j,--jobs", jobs, "Titles worked on at once")->check(CLI::PositiveNumber);
    const CLI::Option* list = commandLine.add_flag("--list")->description("Print the game types, one a line");
    commandLine.add_option("--only", only, "These game types only")->type_name("TYPE");
    CLI11_PARSE(commandLine, argc, argv);

    // The rows keep pointers into this vector, so it must outlive them and not change in size.
    const std::vector<books::Book> all = books::allBooks();
    if (*list) {
        for (const books::Book& book : all) std::printf("%d\n", book.gameType);
        return EXIT_SUCCESS;
    }
    std::vector<books::Row> rows;
    for (const books::Book& book : all) {
        if (only.empty() || std::ranges::find(only, book.gameType) != only.end())
            rows.push_back({.book = &book});
    }
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers;
    for (int job = 0; job < jobs; ++job) {
        workers.emplace_back([&] {
            // The atomic counter hands each index to one worker, so no two write the same row and
            // no lock is needed. The vector of rows must not grow while they run.
            for (std::size_t index; (index = next++) < rows.size();) {
                books::Row& row = rows[index];
                row.exact = books::exactReturn(*row.book);
                // The seed depends on the title and not on the worker: seed 25 and game type 14
                // give 39 whatever the number of jobs.
                row.simulated = books::simulate(*row.book, spins, seed + row.book->gameType);
                // A sound title can miss three standard errors by chance, so a miss gets another
                // simulation with its own seed and spin count.
                if (!row.withinThreeErrors()) {
                    row.secondLook = books::simulate(*row.book, books::secondLookSpins(spins),
                                                     books::secondLookSeed(seed, row.book->gameType));
                }
                if (!runs.empty()) {
                    row.ratio100 = books::readRun(runs, row.book->gameType, 100);
                    row.ratio150 = books::readRun(runs, row.book->gameType, 150);
                }
            }
        });
    }
    // Destroying the jthreads joins them; the rows may be read only after this.
    workers.clear();

    // Every title but video poker is a slot title.
    std::vector<std::string> without;
    for (const slot::Title* title : titles::all()) {
        if (!std::ranges::any_of(all,
                                 [&](const books::Book& book) { return book.gameType == title->gameType; }))
            without.push_back(engine::format("%d %s", title->gameType, title->name.c_str()));
    }
    // With --only, titles are left out by choice, so the list of those without a book is passed
    // empty.
    std::fputs(
        books::markdown(rows, spins, runsNote, only.empty() ? without : std::vector<std::string>{}).c_str(),
        stdout);
    bool holds = true;
    for (const books::Row& row : rows) {
        if (row.holds()) continue;
        // Only rows that missed at first have a second look, so reading it here relies on holds()
        // being true for the others.
        std::fprintf(stderr,
                     "velmora-books: %d %s: the exact %.4f%% is not within three standard errors of %.4f%%, "
                     "nor of %.4f%% at a second look\n",
                     row.book->gameType, row.book->name.c_str(), 100 * row.exact.ratio,
                     100 * row.simulated.ratio, 100 * row.secondLook->ratio);
        holds = false;
    }
    return holds ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "velmora-books: %s\n", failure.what());
    return EXIT_FAILURE;
}
