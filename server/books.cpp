/*
 * Opens the server's SQLite books and runs each piece of work on them under a lock, as one
 * transaction. Within it, players are loaded on demand into a map and changed there; the changes
 * are written back just before the commit, while accounts and claims go to the database at once.
 * If the work throws, the database is rolled back and the registered undo steps bring what is kept
 * in memory back in line.
 */
#include "server/books.h"

#include <ctime>

#include "server/events.h"
#include "server/family.h"

namespace server {
namespace {

// Lower numbers are kept for the house's own accounts.
constexpr PlayerId kFirstPlayerId = 100'001;

constexpr Sql kTables = R"(
    CREATE TABLE IF NOT EXISTS players (
        id INTEGER PRIMARY KEY, guest INT, social_id TEXT, nickname TEXT, photo_url TEXT, sex INT,
        bet INT, won INT, granted INT, adjusted INT, owed INT, slot_pot INT, poker_pot INT,
        level INT, experience INT, grade INT, points INT,
        newcomer INT, created_at INT, last_login_at INT, synchronised_at INT, session_key INT, device_id TEXT);
    CREATE TABLE IF NOT EXISTS accounts (name TEXT, guest INT, player INT UNIQUE, PRIMARY KEY (name, guest));
    CREATE TABLE IF NOT EXISTS claims (player INT, what TEXT, which TEXT, PRIMARY KEY (player, what, which));
)";

// In the order of the table.
auto columns(Player& p) {
    // Loading and saving both go through this tie, so its order, the table and the placeholders in
    // save must change together.
    return std::tie(p.id, p.guest, p.socialId, p.nickname, p.photoUrl, p.sex, p.bet, p.won, p.granted,
                    p.adjusted, p.owed, p.slotPot.chips, p.pokerPot.chips, p.level, p.experience, p.grade,
                    p.points, p.newcomer, p.createdAt, p.lastLoginAt, p.synchronisedAt, p.sessionKey,
                    p.deviceId);
}

void save(Database& db, Player& player) {
    const auto replace = [&](const auto&... values) {
        db.run("REPLACE INTO players VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", values...);
    };
    std::apply(replace, columns(player));
}

std::filesystem::path databaseIn(const std::filesystem::path& folder) {
    // The books hold the ids that sign players in.
    if (std::filesystem::create_directories(folder))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    return folder / "books.sqlite";
}

// Damaged books would fail some players' requests, or sign everybody up afresh: they are refused, and the
// copy of the last sound ones is kept beside them. Books that are gone while their copy is there were lost,
// and new ones would sign everybody up afresh and then take the copy's place.
Database openBooks(const std::filesystem::path& folder, bool scratch) {
    const std::filesystem::path file = databaseIn(folder);
    const std::filesystem::path copy = file.string() + ".backup";
    std::error_code unknown;
    if (!std::filesystem::exists(file, unknown) && std::filesystem::exists(copy, unknown)) {
        throw std::runtime_error(file.string() +
                                 " is missing, so no new books are begun. The copy taken when " +
                                 "the books were last found sound is " + copy.string());
    }
    try {
        Database books(file, scratch);
        books.backUp(copy);
        return books;
    } catch (const Damage& damage) {
        std::error_code missing;
        throw std::runtime_error(file.string() + " is damaged (" + damage.what() +
                                 "), so it is not served. " +
                                 (std::filesystem::exists(copy, missing)
                                      ? "The copy taken when it was last found sound is " + copy.string()
                                      : std::string("No copy of it was kept")));
    }
}

std::filesystem::path contentBesideProgram() {
    // Goes up two steps: a program at /srv/bin/server takes /srv/content.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
}

}  // namespace

Books::Books(const Options& options)
    : db(openBooks(options.data, options.scratch)),
      content(options.content.empty() ? contentBesideProgram() : options.content),
      photos(options.photos),
      newAccountsPerMinute(options.newAccountsPerMinute),
      roomIdleSeconds(options.roomIdleSeconds),
      m_clock(options.clock ? options.clock : [] { return Seconds{std::time(nullptr)}; }),
      m_random(options.seed ? *options.seed : std::random_device{}()) {
    // Done in the body, since transact needs the mutex and the clock, members that are set up
    // after db.
    transact([this] {
        db.script(kTables);
        for (const Family& family : families()) db.script(family.tables);
    });
}

void Books::transact(const std::function<void()>& work) {
    // The mutex is not recursive, so work must not call transact itself.
    const std::lock_guard lock(m_mutex);
    // Read once, so that everything in the transaction shares one time.
    m_now = m_clock();
    m_players.clear();
    m_undo.clear();
    db.run("BEGIN");
    try {
        work();
        // Inside the try, so that a failed save undoes the whole transaction too.
        savePlayers();
        db.run("COMMIT");
    } catch (...) {
        db.rollBack();
        for (const auto& undo : m_undo) undo();
        throw;
    }
}

void Books::savePlayers() {
    for (auto& [id, loaded] : m_players) {
        if (loaded.current != loaded.stored) save(db, loaded.current);
    }
}

// Loads a player at most once a transaction. The pointer stays good while others are loaded, since
// a std::map does not move its entries, but the next transact clears them.
Player* Books::findPlayer(PlayerId id) {
    if (!m_players.contains(id)) {
        Player stored;
        if (!db.into(columns(stored), "SELECT * FROM players WHERE id = ?", id)) return nullptr;
        // Two copies: callers change the first, and savePlayers compares it with the second to
        // write only the players that changed.
        m_players[id] = {stored, stored};
    }
    return &m_players[id].current;
}

Player* Books::findPlayer(const Account& account) {
    const auto id =
        db.value("SELECT player FROM accounts WHERE name = ? AND guest = ?", account.name, account.guest);
    return id ? findPlayer(*id) : nullptr;
}

Player& Books::player(PlayerId id) {
    Player* found = findPlayer(id);
    require(found != nullptr);
    return *found;
}

Player& Books::addPlayer(PlayerId id) {
    if (id == 0) id = std::max(*db.value("SELECT max(id) FROM players") + 1, kFirstPlayerId);
    require(findPlayer(id) == nullptr);
    const std::string number = std::to_string(id);
    Player added{.id = id, .socialId = "guest" + number, .nickname = "Guest" + number, .createdAt = now()};
    // Written at once rather than at the end, since player(id) reads the row back and the next
    // max(id) must count it.
    save(db, added);
    return player(id);
}

Player& Books::signUp(const Account& account) {
    // A known account returns here, without a second grant or announcement.
    if (Player* known = findPlayer(account)) return *known;
    Player& added = addPlayer();
    added.guest = account.guest;
    // A guest's account name is all it takes to sign in as them, so it is never shown.
    if (!account.guest) added.socialId = account.name;
    added.grant(kStartingChips);
    bind(account, added);
    announce(*this, SignedUp{added});
    return added;
}

void Books::bind(const Account& account, const Player& player) {
    // The account and the player are each unique in the table, so REPLACE can remove two older
    // rows. With A bound to 1 and B to 2, binding A to 2 deletes both and leaves only A with 2.
    db.run("REPLACE INTO accounts VALUES (?, ?, ?)", account.name, account.guest, player.id);
}

bool Books::claim(const Player& player, std::string_view what, std::string_view which) {
    // The primary key makes a repeated claim insert nothing, which gives false. If the transaction
    // is undone, the claim goes with it and can be made again.
    return db.run("INSERT OR IGNORE INTO claims VALUES (?, ?, ?)", player.id, what, which) == 1;
}

bool Books::claim(const Player& player, std::string_view what, std::int64_t which) {
    // Kept as text, so the number 7 and the string "7" are the same claim.
    return claim(player, what, std::to_string(which));
}

bool Books::hasClaimed(const Player& player, std::string_view what, std::int64_t which) {
    return db
        .value("SELECT 1 FROM claims WHERE player = ? AND what = ? AND which = ?", player.id, what,
               std::to_string(which))
        .has_value();
}

// Both ends are included: random(1, 6) can give 1 and 6.
std::int64_t Books::random(std::int64_t lowest, std::int64_t highest) {
    return std::uniform_int_distribution(lowest, highest)(m_random);
}

}  // namespace server
