/*
 * Lets friends send each other chips, with each gift waiting as a row in table gifts until it is
 * collected. Whatever the source, a friend's present or a member's treat, deliver inserts the row;
 * collectNext deletes it and pays the chips. The amount is settled when the gift is wrapped, so
 * collecting only pays what is stored. A claim per recipient and day limits sending: send makes
 * it, and canSendGift looks at it to tell the lists who can still get something today.
 */
#include "server/families/gifts.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "server/events.h"
#include "server/families/friends.h"
#include "server/family.h"

namespace server {
namespace {

constexpr int kListLength = 30;  // what surely fits one reply; the rest follows as these are collected
constexpr Chips kChipStep = 1000;
// The name of the claim that send makes and canSendGift looks up; the two have to agree.
constexpr const char* kSent = "gift sent";

// What a player can choose to send.
struct Present {
    int kind;
    const char* message;
    // Both limits must be multiples of kChipStep, since wrap divides them by it.
    Chips least;
    Chips most;
};

// The ranges differ in width, but each has its middle at 20,000.
constexpr std::array kPresents{
    Present{1, "Here is a Scratch & Win card for you!", 10'000, 30'000},
    Present{4, "Here is a Golden Egg for you!", 5'000, 35'000},
    Present{5, "Here is a spin on the Slot of Fortune!", 1'000, 39'000},
};

// One number for a recipient and today.
std::int64_t todayFor(const Books& books, PlayerId recipient) {
    // Leaves six digits for the day, so no two pairs of recipient and day share a number.
    // Recipient 10084 on day 20,000 gives 10,084,020,000.
    constexpr std::int64_t kDays = 1'000'000;
    return recipient * kDays + books.now() / kDay;
}

Gift wrap(Books& books, PlayerId sender, const Present& present) {
    // Draws in thousands to get round amounts: for the card a number from 10 to 30, where 17
    // becomes 17,000 chips.
    const Chips chips = books.random(present.least / kChipStep, present.most / kChipStep) * kChipStep;
    return {.sender = sender, .chips = chips, .message = present.message};
}

const Present& readPresent(Reader& in) {
    const auto present = std::ranges::find(kPresents, in.tinyInt(), &Present::kind);
    require(present != kPresents.end());
    return *present;
}

// A request that is repeated after a reconnect sends nothing more. House players return the favour.
void send(Call& call, PlayerId recipient, const Present& present) {
    // Friendship is checked before the claim, so a refused request does not use up the day. The
    // claim comes before the delivery, so a repeat stops here.
    require(areFriends(call.books, call.player.id, recipient));
    if (!call.books.claim(call.player, kSent, todayFor(call.books, recipient))) return;
    // The present does not reach the house player. Instead one of the same sort, with its own
    // random amount, comes back to the sender.
    if (isHousePlayer(recipient)) {
        deliver(call.books, call.player.id, wrap(call.books, recipient, present));
    } else {
        deliver(call.books, recipient, wrap(call.books, call.player.id, present));
    }
}

void sendToOne(Call& call) {
    call.in.string();  // whom the game takes the sender for; the session knows better
    const PlayerId recipient = call.in.bigInt();
    send(call, recipient, readPresent(call.in));
}

// The present comes before the recipients here, unlike in sendToOne. A recipient who is listed
// twice gets one gift, because the second claim fails.
void sendToSeveral(Call& call) {
    call.in.string();
    const Present& present = readPresent(call.in);
    for (int left = call.in.shortInt(); left > 0; --left) send(call, call.in.bigInt(), present);
}

// Cuts the list down to one page in place. With 45 ids, a start of 30 and a count of 60, the last
// 15 remain; a start past the end leaves none, and a negative one counts as 0.
void keepPage(std::vector<PlayerId>& ids, std::int64_t start, int count) {
    ids.erase(ids.begin(), ids.begin() + std::clamp<std::int64_t>(start, 0, std::ssize(ids)));
    ids.resize(std::min<std::size_t>(ids.size(), std::clamp(count, 0, 2 * kListLength)));
}

void listRecipients(Call& call) {
    const bool wantsAddresses = call.in.tinyInt() != 0;
    const std::int64_t start = call.in.bigInt();
    std::vector<PlayerId> ids = friendsOf(call.books, call.player.id);
    // Done before paging, so the start counts only those who can still get a gift today.
    std::erase_if(ids, [&](PlayerId id) { return !canSendGift(call.books, call.player, id); });
    keepPage(ids, start, call.in.integer());
    call.out.count(ids);
    for (const PlayerId id : ids) {
        const Player& recipient = call.books.player(id);
        call.out.bigInt(id).string(recipient.nickname);
        call.out.string(wantsAddresses ? pictureOf(call.books, recipient) : recipient.socialId);
    }
}

// A guest has no social network to invite from, and is offered their friends in the game.
void listInvitable(Call& call) {
    const int start = call.in.integer();
    std::vector<PlayerId> ids = friendsOf(call.books, call.player.id);
    // The total has to be written before keepPage shortens the list; the second number is the
    // length of the page.
    call.out.integer(std::ssize(ids));
    keepPage(ids, start, call.in.integer());
    call.out.integer(std::ssize(ids));
    for (const PlayerId id : ids) {
        const Player& invitee = call.books.player(id);
        call.out.string(std::to_string(id)).string(invitee.nickname).string(pictureOf(call.books, invitee));
    }
}

int waitingFor(Books& books, const Player& player) {
    return *books.db.value<int>("SELECT count(*) FROM gifts WHERE recipient = ?", player.id);
}

// The time is in UTC, to the minute: 0 gives "1970-01-01 00:00".
std::string dateOf(Seconds moment) {
    const std::time_t time = moment;
    std::tm parts{};
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", gmtime_r(&time, &parts));
    return text.data();
}

// A gift from the house has no player behind it, so this case must come before the lookup.
void writeSender(Call& call, PlayerId id) {
    if (id == Gift::kFromTheHouse) {
        call.out.string("").string("system");
    } else {
        const Player& sender = call.books.player(id);
        call.out.string(sender.nickname).string(id == kMascot ? "nilo" : pictureOf(call.books, sender));
    }
}

void listGifts(Call& call) {
    const auto gifts = call.db.rows<std::int64_t, int, Chips, std::string, PlayerId, Seconds>(
        "SELECT id, kind, chips, message, sender, sent_at FROM gifts WHERE recipient = ? ORDER BY id DESC "
        "LIMIT ?",
        call.player.id, kListLength);
    // Counts all the gifts that wait, while the list holds the newest 30 at most.
    call.out.integer(waitingFor(call.books, call.player)).count(gifts);
    for (const auto& [id, kind, chips, message, sender, sentAt] : gifts) {
        call.out.bigInt(id).tinyInt(kind).integer(chips).string(message);
        writeSender(call, sender);
        call.out.string(dateOf(sentAt));
    }
}

// Pays the gift that the request names next; 0 for one that is gone, or somebody else's.
Chips collectNext(Call& call) {
    // The id is read even if the gift turns out to be gone, so that collectSeveral finds the next
    // id in its place.
    const std::int64_t id = call.in.bigInt();
    const auto chips =
        call.db.value("SELECT chips FROM gifts WHERE id = ? AND recipient = ?", id, call.player.id);
    if (!chips) return 0;
    // With the row deleted, the same id pays 0 if it comes again, even within one request.
    call.db.run("DELETE FROM gifts WHERE id = ?", id);
    call.player.grant(*chips);
    return *chips;
}

void collectOne(Call& call) { call.out.bigInt(collectNext(call)); }

// If the second of three gifts is gone and the others hold 20,000 and 5,000, the reply is 25,000
// chips from 2 gifts.
void collectSeveral(Call& call) {
    Chips total = 0;
    int collected = 0;
    for (int left = call.in.integer(); left > 0; --left) {
        const Chips chips = collectNext(call);
        total += chips;
        collected += chips > 0;
    }
    call.out.bigInt(total).integer(collected);
}

// Members who come back get an egg each day, and cards for each grade they reach.
void treatMember(Books& books, const Player& player) {
    constexpr Chips kEggPerGrade = 50'000;
    constexpr Chips kCardsPerGrade = 250'000;
    if (player.grade < 1) return;
    if (books.claim(player, "vip egg", books.now() / kDay)) {
        deliver(books, player.id,
                {.kind = Gift::VipSurprise,
                 .chips = kEggPerGrade * player.grade,
                 .message = "Your daily Golden Egg!"});
    }
    if (books.claim(player, "vip cards", player.grade)) {
        deliver(books, player.id,
                {.kind = Gift::VipSurprise,
                 .chips = kCardsPerGrade * player.grade,
                 .message = "VIP Level reward: pick two cards!"});
    }
}

void greet(Books& books, LoginReply& login) {
    // The treats are delivered before the count, so the login reply includes them.
    if (login.away >= kHour) treatMember(books, login.player);
    login.gifts = waitingFor(books, login.player);
}

void countForBadge(Books& books, MailCountsReply& counts) { counts.gifts = waitingFor(books, counts.player); }

// AUTOINCREMENT keeps the id of a collected gift from being used again, so a late repeat of a
// request cannot collect a newer gift by mistake.
const Enrolment kFamily({
    .tables = R"(
        CREATE TABLE IF NOT EXISTS gifts (id INTEGER PRIMARY KEY AUTOINCREMENT, recipient INT, sender INT,
                                          kind INT, chips INT, message TEXT, sent_at INT);
        CREATE INDEX IF NOT EXISTS gifts_by_recipient ON gifts (recipient))",
    .commands = {{12, listInvitable},
                 {2004, listRecipients},
                 {2005, sendToOne},
                 {2008, collectOne, Kind::Reward},
                 {2014, sendToSeveral},
                 {2060, listGifts},
                 {2061, collectSeveral, Kind::Reward}},
    .listeners = {greet, countForBadge},
});

}  // namespace

// The NULL lets the database choose the id. There is no check for friendship or a daily limit
// here: those belong to send.
void deliver(Books& books, PlayerId recipient, const Gift& gift) {
    books.db.run("INSERT INTO gifts VALUES (NULL, ?, ?, ?, ?, ?, ?)", recipient, gift.sender, gift.kind,
                 gift.chips, gift.message, books.now());
}

// The same two conditions that send enforces, but without making the claim, so asking costs
// nothing.
bool canSendGift(Books& books, const Player& sender, PlayerId recipient) {
    return areFriends(books, sender.id, recipient) &&
           !books.hasClaimed(sender, kSent, todayFor(books, recipient));
}

}  // namespace server
