// Everything the server knows: the database, the players in it, the time and the dice.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "server/database.h"
#include "server/options.h"
#include "server/player.h"

namespace server {

// What a player signs in with: a guest's device id, or an id on the social network.
struct Account {
    std::string name;
    bool guest = true;
};

// What the machines are told about steering their outcomes. As it stands, it leaves them alone.
struct Steering {
    int hitRatio = 100;
    int freeSpinRatio = 100;
    int jackpotRetries = 0;
    int partyJackpotRetries = 0;
};

class Books {
public:
    static constexpr Chips kStartingChips = 10'000'000;

    explicit Books(const Options& options);

    // Runs `work` alone and as one transaction: committed when it returns, undone when it throws.
    // Everything below may be used only inside one.
    void transact(const std::function<void()>& work);

    // Changes to the player are saved when the transaction ends; SQL sees them only from then on.
    // An unknown id refuses the request.
    Player& player(PlayerId id);
    Player* findPlayer(PlayerId id);
    Player* findPlayer(const Account& account);
    // The account's player, who is created with the starting chips if need be.
    Player& signUp(const Account& account);
    // A player whom nobody signs in as. An id of 0 takes the next free one.
    Player& addPlayer(PlayerId id = 0);
    // From now on `account` signs in as `player`, and no other account does.
    void bind(const Account& account, const Player& player);

    // True the first time only. `what` names the kind of thing honoured once, `which` the one at hand.
    bool claim(const Player& player, std::string_view what, std::string_view which = {});
    bool claim(const Player& player, std::string_view what, std::int64_t which);
    bool hasClaimed(const Player& player, std::string_view what, std::int64_t which);

    // What a family keeps in memory beside its tables: made on first use, kept until the server stops.
    template <class T>
    T& kept() {
        std::shared_ptr<void>& held = m_kept[typeid(T)];
        if (!held) held = std::make_shared<T>();
        return *static_cast<T*>(held.get());
    }
    // Runs `undo` if the transaction at hand is undone, so that what is kept in memory follows the tables.
    void onUndo(std::function<void()> undo) { m_undo.push_back(std::move(undo)); }

    Seconds now() const { return m_now; }
    std::int64_t random(std::int64_t lowest, std::int64_t highest);

    Database db;
    Steering steering;
    bool maintenance = false;  // turns every login away
    std::string webUrl;        // of our own web service, without a trailing slash
    const std::filesystem::path content;
    PhotoLimits photos;
    const int newAccountsPerMinute;
    const Seconds roomIdleSeconds;

private:
    struct Loaded {
        Player current;
        Player stored;
    };

    void savePlayers();

    std::mutex m_mutex;
    std::function<Seconds()> m_clock;
    Seconds m_now = 0;
    std::mt19937_64 m_random;
    std::map<PlayerId, Loaded> m_players;  // those that this transaction has asked for
    std::map<std::type_index, std::shared_ptr<void>> m_kept;
    std::vector<std::function<void()>> m_undo;
};

}  // namespace server
