// Making and losing friends: the list, the requests, and the friend-me board where guests find one another.
#include <algorithm>
#include <ranges>

#include "server/events.h"
#include "server/families/friends.h"
#include "server/families/gifts.h"
#include "server/family.h"

namespace server {
namespace {

// How long a player waits between two posts on the board.
constexpr Seconds kPostInterval = 6 * kHour;
constexpr int kLargestPage = 30;  // still fits a frame
constexpr int kWelcomingRequests = 2;

// requestFriend sends these numbers to the game as they are.
enum Outcome { kSent = 1, kWrongGroup, kAlreadyFriends, kAlreadySent };

// Takes the next number from the request, so it must be called where the page size comes. A
// negative size gives an empty page.
int readPageSize(Call& call) { return std::clamp(call.in.integer(), 0, kLargestPage); }

void writeRow(Call& call, const Player& player) {
    call.out.bigInt(player.id).string(player.nickname.empty() ? "GUEST" : player.nickname);
    call.out.string(pictureOf(call.books, player)).bigInt(player.balance()).tinyInt(player.level);
}

void listFriends(Call& call) {
    call.in.integer();  // whether the player is a guest, which we know
    // The page is only a view of this list, which has to outlive it. With 45 friends, a start of
    // 30 and a size of 30, the reply gives the total of 45 and the last 15 rows.
    const std::vector<PlayerId> all = friendsOf(call.books, call.player.id);
    const int start = std::max(call.in.integer(), 0);
    const auto page = all | std::views::drop(start) | std::views::take(readPageSize(call));
    call.out.integer(std::ssize(all)).count(page);
    for (const PlayerId id : page) {
        writeRow(call, call.books.player(id));
        call.out.tinyInt(canSendGift(call.books, call.player, id));
    }
}

void deleteFriend(Call& call) { unfriend(call.books, call.player.id, call.in.bigInt()); }

// count(*) yields a row even when nothing matches, so there is always a value to dereference.
int requestsFor(Books& books, PlayerId player) {
    return *books.db.value<int>("SELECT count(*) FROM friend_requests WHERE recipient = ?", player);
}

// False if the same request is waiting already.
bool addRequest(Books& books, PlayerId sender, PlayerId recipient) {
    return books.db.run("INSERT OR IGNORE INTO friend_requests VALUES (?, ?)", recipient, sender) > 0;
}

// Tells whether there was a request to delete, so callers can check and remove it in one step.
bool takeRequest(Books& books, PlayerId sender, PlayerId recipient) {
    return books.db.run("DELETE FROM friend_requests WHERE recipient = ? AND sender = ?", recipient, sender) >
           0;
}

// Pages by sender id: the game passes the last id it has, and 0 for the first page. Requests
// answered in between do not shift the pages, as an offset would.
void listRequests(Call& call) {
    const PlayerId after = call.in.bigInt();
    const auto page = call.db.rows<PlayerId>(
        "SELECT sender FROM friend_requests WHERE recipient = ? AND sender > ? ORDER BY sender LIMIT ?",
        call.player.id, after, readPageSize(call));
    call.out.integer(requestsFor(call.books, call.player.id)).count(page);
    for (const auto& [id] : page) writeRow(call, call.books.player(id));
}

Outcome propose(Books& books, const Player& sender, const Player& recipient) {
    require(sender.id != recipient.id);
    if (areFriends(books, sender.id, recipient.id)) return kAlreadyFriends;
    if (sender.guest != recipient.guest) return kWrongGroup;
    // If the recipient has already asked the sender, the two requests meet and make a friendship
    // at once. House players accept right away, as nobody is there to answer for them. The game
    // hears kSent in both cases.
    if (takeRequest(books, recipient.id, sender.id) || isHousePlayer(recipient.id)) {
        befriend(books, sender.id, recipient.id);
        return kSent;
    }
    return addRequest(books, sender.id, recipient.id) ? kSent : kAlreadySent;
}

void requestFriend(Call& call) {
    call.out.tinyInt(propose(call.books, call.player, call.books.player(call.in.bigInt())));
}

// A refusal deletes the request too. Since a request must have existed, accepting one that was not
// made befriends nobody.
void answerRequest(Call& call) {
    const PlayerId sender = call.in.bigInt();
    const bool accepted = call.in.tinyInt() == 1;
    if (takeRequest(call.books, sender, call.player.id) && accepted)
        befriend(call.books, sender, call.player.id);
}

// Two hours after a post this gives four hours, in seconds; 0 means that the player may post.
Seconds coolTime(Call& call) {
    const auto postedAt =
        call.db.value("SELECT posted_at FROM friend_me_posts WHERE player = ?", call.player.id);
    return postedAt ? std::max<Seconds>(0, *postedAt + kPostInterval - call.books.now()) : 0;
}

// Newest first; the cursor is the last post that was sent.
void listPosts(Call& call) {
    call.in.integer();
    const std::int64_t cursor = call.in.bigInt();
    // A cursor of 0 or less starts at the newest post. Hidden posts and those of players whom this
    // one has blocked are left out.
    const auto page = call.db.rows<std::int64_t, PlayerId>(
        "SELECT id, player FROM friend_me_posts WHERE shown AND (?1 <= 0 OR id < ?1)"
        " AND player NOT IN (SELECT blocked FROM friend_me_blocks WHERE player = ?2) ORDER BY id DESC LIMIT "
        "?3",
        cursor, call.player.id, readPageSize(call));
    call.out.count(page);
    for (const auto& [post, id] : page) {
        const Player& player = call.books.player(id);
        call.out.bigInt(id).string(pictureOf(call.books, player)).integer(player.level).bigInt(post);
        call.out.string("").string(player.nickname);
    }
    // An empty page returns the cursor it was given, so the game keeps its place at the end of the
    // board.
    call.out.bigInt(page.empty() ? cursor : std::get<0>(page.back())).integer(coolTime(call));
}

void post(Call& call) {
    if (coolTime(call) > 0) return;
    // REPLACE drops the player's old row and inserts another, which gives the post a new id at the
    // top of the board and shows it again if it had been deleted.
    call.db.run("REPLACE INTO friend_me_posts (player, posted_at) VALUES (?, ?)", call.player.id,
                call.books.now());
}

// The row stays, for its cool time.
void deletePost(Call& call) {
    call.db.run("UPDATE friend_me_posts SET shown = 0 WHERE player = ?", call.player.id);
}

void blockPoster(Call& call) {
    call.db.run("INSERT OR IGNORE INTO friend_me_blocks VALUES (?, ?)", call.player.id, call.in.bigInt());
}

// Runs at each start, but a regular who has a post keeps it. The two hosts are left out, as every
// new player is their friend already.
void postHousePlayers(Books& books, Started&) {
    for (const PlayerId id : housePlayers(books)) {
        if (id > kMascot)
            books.db.run("INSERT OR IGNORE INTO friend_me_posts (player, posted_at) VALUES (?, 0)", id);
    }
}

// The first two regulars, 10084 and 10085, ask a new guest for friendship, so the request list is
// not empty at the start.
void welcome(Books& books, SignedUp& signedUp) {
    if (!signedUp.player.guest) return;
    for (int regular = 1; regular <= kWelcomingRequests; ++regular)
        addRequest(books, kMascot + regular, signedUp.player.id);
}

void openAllTabs(Books&, LobbyReply& lobby) { lobby.freshman = lobby.player.guest; }

void countForBadge(Books& books, MailCountsReply& counts) {
    counts.friendRequests = requestsFor(books, counts.player.id);
}

// AUTOINCREMENT matters for the posts: without it, replacing the newest post could reuse its id,
// and paging by id relies on later posts having higher ones.
const Enrolment kFamily({
    .tables = R"(
        CREATE TABLE IF NOT EXISTS friend_requests (recipient INT, sender INT, UNIQUE (recipient, sender));
        CREATE TABLE IF NOT EXISTS friend_me_posts (
            id INTEGER PRIMARY KEY AUTOINCREMENT, player INT UNIQUE, posted_at INT, shown INT DEFAULT 1);
        CREATE TABLE IF NOT EXISTS friend_me_blocks (player INT, blocked INT, UNIQUE (player, blocked)))",
    .commands = {{2030, listPosts},
                 {2031, post},
                 {2032, deletePost},
                 {2035, listFriends},
                 {2036, listRequests},
                 {2037, answerRequest},
                 {2042, deleteFriend},
                 {2047, requestFriend},
                 {2049, blockPoster}},
    .listeners = {postHousePlayers, welcome, openAllTabs, countForBadge},
});

}  // namespace
}  // namespace server
