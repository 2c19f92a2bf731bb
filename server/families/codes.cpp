/*
 * Redeems two sorts of code. An event code is first checked, which records a claim under the
 * event's number, and is then collected by that number in a second request. A push code is
 * redeemed in one step, for chips or for a party. Claims in the books keep each from paying a
 * player twice, and the offer functions fill the tables that the handlers read.
 */
#include "server/families/codes.h"

#include "server/events.h"
#include "server/families/party.h"
#include "server/family.h"

namespace server {
namespace {

// The reply carries these as numbers, 0 to 3, so their order is part of the protocol.
enum Validity { Expired, Valid, Used, Unknown };
enum PushType { Gift = 1, PersonalParty };

void answerEventCode(Call& call, const std::string& code, Validity ifClosed) {
    std::int64_t id = 0;
    EventCode event;
    const bool open =
        call.db.into(std::tie(id, event.chips, event.title, event.kind, event.shareLink),
                     "SELECT id, chips, title, kind, link FROM event_codes WHERE code = ? AND ends_at > ?",
                     code, call.books.now());
    // This claim is made on collecting, not on checking, so a code can be checked repeatedly and
    // stays Valid until then.
    const bool used = call.books.hasClaimed(call.player, "event", id);
    // Remembered, because the request that collects names only the event's number.
    if (open) call.books.claim(call.player, "event code", id);
    call.out.bigInt(id)
        .tinyInt(!open  ? ifClosed
                 : used ? Used
                        : Valid)
        .integer(event.chips)
        .string(event.title);
    call.out.tinyInt(!event.shareLink.empty()).tinyInt(event.kind).string(event.shareLink);
}

void checkEventCode(Call& call) { answerEventCode(call, call.in.string(), Expired); }

// An event code that is typed into the shop, in either case.
void checkPromoCode(Call& call) {
    // Finds the stored spelling, ended or not: "lucky7" becomes "LUCKY7", which the exact match in
    // answerEventCode needs. A code that is found but closed is thus Expired, and one without a
    // row Unknown.
    const auto code = call.db.value<std::string>("SELECT code FROM event_codes WHERE code = ? COLLATE NOCASE",
                                                 call.in.string());
    answerEventCode(call, code.value_or(""), code ? Expired : Unknown);
}

void stockPromoCodes(Books& books, Started&) {
    constexpr Seconds kForGood = 36'500 * kDay;
    // Runs at every start, but a code already in the table keeps its row, and with it the number
    // that players' claims refer to.
    offer(books,
          EventCode{.code = "LUCKY7", .chips = 777'777, .title = "Lucky sevens", .lifetime = kForGood});
    offer(books, EventCode{.code = "WHEEL",
                           .title = "A spin on the house",
                           .kind = EventCode::kWheelSpin,
                           .lifetime = kForGood});
}

void collectEvent(Call& call) {
    const std::int64_t id = call.in.bigInt();
    // The order matters: without the earlier check, the second claim is not even tried, so a
    // guessed number uses nothing up. The end date is not looked at again.
    const bool due =
        call.books.hasClaimed(call.player, "event code", id) && call.books.claim(call.player, "event", id);
    const Chips chips = due ? call.db.value("SELECT chips FROM event_codes WHERE id = ?", id).value_or(0) : 0;
    call.player.grant(chips);
    call.out.integer(chips);
}

void redeemPushCode(Call& call) {
    std::int64_t id = 0;
    Chips chips = 0;
    Party party{.titles = {0, 0, 0}, .guestOfHonour = call.player.id};
    const bool open = call.db.into(
        std::tie(id, chips, party.titles[0], party.titles[1], party.titles[2]),
        "SELECT id, chips, title1, title2, title3 FROM push_codes WHERE code = ? AND ends_at > ?",
        call.in.string(), call.books.now());
    // The claim is made only for an open code, and its result tells a first use from a repeated
    // one.
    const Validity validity = !open ? Expired : call.books.claim(call.player, "push", id) ? Valid : Used;
    // A first title other than 0 makes it a party, and its chips are then not granted.
    const PushType type = party.titles[0] != 0 ? PersonalParty : Gift;
    call.out.bigInt(id).tinyInt(validity).tinyInt(type);
    if (validity != Valid) return;

    if (type == Gift) {
        call.player.grant(chips);
        call.out.integer(chips);
    } else {
        startParty(call.books, party);
        for (const int title : party.titles) call.out.integer(title);
        call.out.integer(party.length).tinyInt(0).tinyInt(0);
    }
}

const Enrolment kFamily({
    .tables = R"(
        CREATE TABLE IF NOT EXISTS event_codes (id INTEGER PRIMARY KEY, code TEXT UNIQUE, ends_at INT, chips INT,
                                                title TEXT, kind INT, link TEXT);
        CREATE TABLE IF NOT EXISTS push_codes (id INTEGER PRIMARY KEY, code TEXT UNIQUE, ends_at INT, chips INT,
                                               title1 INT, title2 INT, title3 INT))",
    .commands = {{2022, checkEventCode},
                 {2023, collectEvent, Kind::Reward},
                 {2063, checkPromoCode},
                 {2064, redeemPushCode, Kind::Reward}},
    .listeners = {stockPromoCodes},
});

}  // namespace

void offer(Books& books, const EventCode& event) {
    books.db.run("INSERT OR IGNORE INTO event_codes VALUES (NULL, ?, ?, ?, ?, ?, ?)", event.code,
                 books.now() + event.lifetime, event.chips, event.title, event.kind, event.shareLink);
}

void offer(Books& books, const PushCode& push) {
    std::vector<int> titles = push.partyTitles;
    // Pads with zeros or cuts to the three columns: one title 12 is stored as 12, 0, 0, and no
    // titles as three zeros, which redeemPushCode takes for a gift.
    titles.resize(3);
    books.db.run("INSERT OR IGNORE INTO push_codes VALUES (NULL, ?, ?, ?, ?, ?, ?)", push.code,
                 books.now() + push.lifetime, push.chips, titles[0], titles[1], titles[2]);
}

}  // namespace server
