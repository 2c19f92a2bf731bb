/*
 * Enrolled stops are played here in child processes, and the result of the tour comes from their
 * exit statuses. Stop objects fill one shared table as they are constructed; runTour() picks
 * entries by name, forks a child that plays each with visitStop(), and keeps its pid beside the
 * name until wait() returns it. A stop that gets stuck so ends only its own process, and the rest
 * go on.
 */
#include "tools/autoplay/tour.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>

#include "engine/files.h"

namespace autoplay {
namespace {

constexpr std::size_t kStopsAtOnce = 4;

using Visit = void (*)(Session&);

std::multimap<std::string, Visit>& stops() {
    // Built on first use, so a Stop in another source file can enrol whatever the order in which
    // static objects are constructed.
    static std::multimap<std::string, Visit> enrolled;
    return enrolled;
}

bool visitStop(const std::string& name, Visit visit, const std::string& folder, std::uint64_t seed) {
    Session session(seed, folder);
    try {
        visit(session);
    } catch (const Stuck& stuck) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), stuck.what());
        session.shot("stuck_" + name);
        return false;
    }
    return engine::Files::instance().missingAssets().empty();
}

}  // namespace

Stop::Stop(const char* name, Visit visit) { stops().emplace(name, visit); }

bool runTour(const std::string& folder, const std::string& filter, std::uint64_t seed) {
    std::map<pid_t, std::string> running;
    int visited = 0;
    int failed = 0;
    const auto reapOne = [&] {
        int status = 0;
        const std::string name = running.extract(wait(&status)).mapped();
        std::printf("%s %s\n", status == 0 ? "visited" : "FAILED ", name.c_str());
        ++(status == 0 ? visited : failed);
    };

    for (const auto& [name, visit] : stops()) {
        if (name.find(filter) == std::string::npos) continue;
        if (running.size() == kStopsAtOnce) reapOne();
        // Text still buffered here would be copied into the child and printed again when it exits.
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) throw std::runtime_error("can't start a process");
        if (child == 0) std::exit(visitStop(name, visit, folder, seed) ? EXIT_SUCCESS : EXIT_FAILURE);
        running[child] = name;
    }
    while (!running.empty()) reapOne();
    return visited > 0 && failed == 0;
}

}  // namespace autoplay
