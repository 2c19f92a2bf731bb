// The game is killed outright, again and again, always with the same data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "core/user_info.h"
#include "engine/files.h"
#include "tools/autoplay/gambler.h"

namespace {

using namespace std::chrono_literals;

constexpr int kMachine = 1;  // one that has to be downloaded
constexpr int kSecondsBetweenLives = 3000;

// False if it doesn't start with the chips in the server's books, or misses a file.
bool live(const std::string& folder, int life, int rounds) {
    autoplay::Session session(life * kSecondsBetweenLives, {}, folder);
    const server::Chips booked = session.server().with([&](server::Books& books) {
        server::Player& player = books.signUp({session.phone().device.deviceId()});
        player.newcomer = false;
        return player.balance();
    });
    session.signIn();
    if (CUserInfo::sharedInstance()->m_ServerCoin != booked) return false;

    session.closePopups();
    session.enterMachine(kMachine);
    const auto gambler = autoplay::gamblerFor(kMachine, session, nullptr);
    while (rounds-- > 0) gambler->playRound();
    return engine::Files::instance().missingAssets().empty();
}

// Returns its wait status.
int runLife(const std::string& folder, int life, int rounds,
            std::optional<std::chrono::milliseconds> killAfter) {
    const pid_t child = fork();
    if (child == 0) _exit(live(folder, life, rounds) ? EXIT_SUCCESS : EXIT_FAILURE);
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// The moments are spread over start-up, unpacking, the download and the first spins; any moment must do.
TEST(KilledGame, StartsAgainWithItsSettingsPackagesAndChips) {
    const engine::TemporaryFolder folder;
    int life = 0;
    for (auto moment = 4ms; moment < 1500ms; moment = moment * 5 / 4 + 1ms) {
        const int status = runLife(folder.path(), ++life, 200, moment);
        ASSERT_TRUE(status == 0 || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            << "life " << life << " ended with " << status;
    }
    EXPECT_EQ(runLife(folder.path(), ++life, 5, std::nullopt), 0);
}

}  // namespace
