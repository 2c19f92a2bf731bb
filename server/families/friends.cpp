/*
 * Stores each friendship as two rows, one per direction, and peoples the server with house
 * players. At each start the house players who are missing are created, and the picture addresses
 * of all are renewed; at each sign-up the new player is befriended with the first two. befriend
 * and unfriend write or delete both rows in one statement, which is why areFriends and friendsOf
 * need to look in one direction only. House players are ordinary players otherwise, told apart by
 * their range of ids alone.
 */
#include "server/families/friends.h"

#include <array>

#include "server/events.h"
#include "server/family.h"

namespace server {
namespace {

// The picture is a path below the web address, which housePlayers puts in front.
struct HousePlayer {
    const char* name;
    const char* picture;
    int sex;
    int level;
    Chips chips;
};

enum Sex { kMale = 1, kFemale = 2 };
constexpr const char* kNoPhoto = "portrait_none.png";

// Numbered from kHostess on.
constexpr std::array<HousePlayer, 14> kHousePlayers{{
    {"Vela", "facebook/images/vela.jpg", kFemale, 11, 777'000'000},
    {"Nilo", "facebook/images/nilo.jpg", kMale, 11, 500'000'000},
    {"Lucky Lou", "portraits/01.png", kMale, 9, 184'250'000},
    {"Ruby Reels", "portraits/02.png", kFemale, 7, 62'400'000},
    {"Diamond Dan", "portraits/03.png", kMale, 10, 320'900'000},
    {"Cherry Belle", "portraits/04.png", kFemale, 4, 18'730'000},
    {"Ace Navarro", "portraits/05.png", kMale, 6, 41'050'000},
    {"Goldie Park", "portraits/06.png", kFemale, 8, 97'600'000},
    {"Max Bett", "portraits/07.png", kMale, 3, 8'420'000},
    {"Penny Lane", "portraits/08.png", kFemale, 2, 5'180'000},
    {"Wild Walter", "portraits/09.png", kMale, 5, 26'300'000},
    {"Stella Sevens", "portraits/10.png", kFemale, 9, 152'770'000},
    {"Jack Potter", "portraits/11.png", kMale, 4, 13'960'000},
    {"Mona Fortune", "portraits/12.png", kFemale, 6, 55'500'000},
}};

// Runs only for an id that has no player yet, so the chips are granted once and not again at each
// start.
Player& moveIn(Books& books, PlayerId id, const HousePlayer& person) {
    Player& player = books.addPlayer(id);
    player.nickname = person.name;
    player.sex = person.sex;
    player.level = person.level;
    player.newcomer = false;
    player.grant(person.chips);
    return player;
}

void stockHouse(Books& books, Started&) { housePlayers(books); }

void introduceHosts(Books& books, SignedUp& signedUp) {
    for (const PlayerId host : {kHostess, kMascot}) befriend(books, signedUp.player.id, host);
}

const Enrolment kFamily({
    .tables = "CREATE TABLE IF NOT EXISTS friendships (player INT, friend INT, UNIQUE (player, friend))",
    .listeners = {stockHouse, introduceHosts},
});

}  // namespace

std::vector<PlayerId> housePlayers(Books& books) {
    std::vector<PlayerId> ids;
    for (const HousePlayer& person : kHousePlayers) {
        // The id follows from the position in kHousePlayers: the list is still empty for the
        // first, who gets 10082. New people belong at the end, since inserting one earlier would
        // shift the ids of those after it away from their existing accounts.
        const PlayerId id = ids.emplace_back(kHostess + std::ssize(ids));
        Player* known = books.findPlayer(id);
        // The web port may differ from one start to the next.
        (known ? *known : moveIn(books, id, person)).photoUrl = books.webUrl + "/" + person.picture;
    }
    return ids;
}

// Goes by the number alone: 10082 to 10095 with fourteen people.
bool isHousePlayer(PlayerId id) { return id >= kHostess && id < kHostess + std::ssize(kHousePlayers); }

// Befriending two who are friends already changes nothing, and the order of the two does not
// matter.
void befriend(Books& books, PlayerId one, PlayerId other) {
    require(one != other);
    books.db.run("INSERT OR IGNORE INTO friendships VALUES (?1, ?2), (?2, ?1)", one, other);
}

void unfriend(Books& books, PlayerId one, PlayerId other) {
    books.db.run(
        "DELETE FROM friendships WHERE (player = ?1 AND friend = ?2) OR (player = ?2 AND friend = ?1)", one,
        other);
}

bool areFriends(Books& books, PlayerId one, PlayerId other) {
    return books.db.value("SELECT 1 FROM friendships WHERE player = ? AND friend = ?", one, other)
        .has_value();
}

std::vector<PlayerId> friendsOf(Books& books, PlayerId player) {
    std::vector<PlayerId> ids;
    for (const auto& [id] :
         books.db.rows<PlayerId>("SELECT friend FROM friendships WHERE player = ? ORDER BY rowid", player)) {
        ids.push_back(id);
    }
    return ids;
}

// House players have a photo address from housePlayers, so they take the first branch.
std::string pictureOf(const Books& books, const Player& player) {
    if (!player.photoUrl.empty()) return player.photoUrl;
    // A guest has no picture on the social network: theirs is the game's own portrait for a player without a
    // photo, as their own top bar shows it, rather than some other player's face.
    if (player.guest) return books.webUrl + "/" + kNoPhoto;
    return books.webUrl + "/" + std::to_string(player.id) + "/picture";
}

}  // namespace server
