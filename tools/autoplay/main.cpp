// velmora-autoplay: plays the real app without a window, by tapping.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "tools/autoplay/run.h"
#include "tools/autoplay/tour.h"

// The try covers the whole body, so a std::exception that gets this far ends as one message on
// stderr and a failing exit code.
int main(int argc, char** argv) try {
    autoplay::RunOptions run;
    std::string tourFolder;
    std::string stopFilter;

    CLI::App commandLine("Plays Velmora Casino in stepped mode against a local server of its own.");
    CLI::Option_group* modes = commandLine.add_option_group("Modes");
    // Exactly one of --machine, --list and --tour must be given, and the choice at the end relies
    // on it.
    modes->require_option(1);
    modes->add_option("--machine", run.machine, "Play this game type, and report in a JSON line")
        ->type_name("TYPE");
    const CLI::Option* list = modes->add_flag("--list")->description("Print the playable game types");
    const CLI::Option* tour =
        modes->add_option("--tour", tourFolder, "Save a picture of every screen and popup")->type_name("DIR");
    // Applies only to options added after it, so it has to come before them for the help to show
    // their defaults.
    commandLine.option_defaults()->always_capture_default();
    commandLine.add_option("--spins", run.spins, "Paid spins to make")->check(CLI::NonNegativeNumber);
    // Used by a machine run and a tour alike, while --only reaches just the tour.
    commandLine.add_option("--seed", run.seed, "The same seed gives the same game, or the same tour");
    commandLine.add_option("--ratio", run.ratio, "Steering ratios for the server to send")
        ->check(CLI::PositiveNumber);
    commandLine.add_option("--chips", run.chips, "Start with this balance rather than plenty")
        ->check(CLI::NonNegativeNumber);
    commandLine.add_flag("--faults", run.faults,
                         "Break the connection, restart the server and tap at random while playing");
    commandLine
        .add_option("--trace", run.traceFile,
                    "Write a JSON line for every evaluated spin, once it is over (docs/spin.md)")
        ->type_name("FILE");
    commandLine
        .add_option("--shots", run.shotFolder,
                    "Save pictures of the machine, of each feature counted, and of their ends")
        ->type_name("DIR");
    commandLine.add_option("--until", run.untilFeature, "Stop early once this feature has been counted")
        ->type_name("FEATURE");
    commandLine.add_option("--only", stopFilter, "Visit only the tour's stops whose names contain this");
    // Returns from main on --help or a parse error, so nothing below runs with half-read options.
    CLI11_PARSE(commandLine, argc, argv);

    // An option converts to true if it was given on the command line.
    if (*list) {
        for (const int type : autoplay::playableGameTypes()) std::printf("%d\n", type);
        return EXIT_SUCCESS;
    }
    // With --list dealt with, no --tour means that --machine was given. Both runs return true for
    // success.
    return (*tour ? autoplay::runTour(tourFolder, stopFilter, run.seed) : autoplay::runMachine(run))
               ? EXIT_SUCCESS
               : EXIT_FAILURE;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "velmora-autoplay: %s\n", failure.what());
    return EXIT_FAILURE;
}
