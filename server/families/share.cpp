// Stories that players post. Each gets a code, which is worth chips to the first friends who follow its link.
#include <algorithm>
#include <array>

#include "server/families/daily_wheel.h"
#include "server/families/friends.h"
#include "server/families/gifts.h"
#include "server/family.h"
#include "server/secrets.h"

namespace server {
namespace {

struct Giveaway {
    int kind;
    int chips;
    int chipsPerLevel;
    int clickers;
    int perDay;  // 0 for no limit
};

constexpr std::array kGiveaways{
    Giveaway{.kind = 1, .chips = 20'000, .clickers = 5},               // the daily bonus
    Giveaway{.kind = 2, .chips = 50'000, .clickers = 5, .perDay = 5},  // a big win or a jackpot
    Giveaway{.kind = 5, .chipsPerLevel = 10'000, .clickers = 10},      // a new level
};
constexpr int kDailyBonus = 1;  // the game promises its clickers equal shares of what the wheel paid
constexpr int kTopLevel = 11;

bool hasUsedUp(Call& call, const Giveaway& giveaway) {
    return giveaway.perDay > 0 &&
           call.db.value("SELECT count(*) FROM share_posts WHERE player = ? AND kind = ? AND posted_at > ?",
                         call.player.id, giveaway.kind, call.books.now() - kDay) >= giveaway.perDay;
}

void issueCode(Call& call) {
    const int kind = call.in.tinyInt();
    const int level = std::clamp<int>(call.in.tinyInt(), 1, kTopLevel);
    const auto giveaway = std::ranges::find(kGiveaways, kind, &Giveaway::kind);
    require(giveaway != kGiveaways.end());
    if (hasUsedUp(call, *giveaway)) {
        call.out.tinyInt(kind).string("").integer(0);
        return;
    }
    const Chips usual = giveaway->chips + giveaway->chipsPerLevel * level;
    const Chips won = kind == kDailyBonus ? lastWheelWin(call.db, call.player) : 0;
    const Chips chips = won > 0 ? won / giveaway->clickers : usual;
    // Whoever knows a code may follow it, so it must not be told from the codes that others were given.
    const std::string code = "S" + std::to_string(unpredictable(100'000'000'000'000, 999'999'999'999'999));
    call.db.run("INSERT INTO share_posts VALUES (?, ?, ?, ?, ?, ?)", code, call.player.id, kind, chips,
                giveaway->clickers, call.books.now());
    call.out.tinyInt(kind).string(code).integer(chips);
}

// The game picks its message by these.
enum class Click { Unknown, Rewarded, LateButRewarded, Repeated, OwnPost, TooLate, NotAFriend };

struct Verdict {
    Click click;
    Chips chips = 0;
};

// The first few get the post's chips, or half if they are strangers. After them a friend still gets a tenth.
Verdict judge(bool early, bool friends, Chips chips) {
    if (early) return friends ? Verdict{Click::Rewarded, chips} : Verdict{Click::NotAFriend, chips / 2};
    return friends ? Verdict{Click::LateButRewarded, chips / 10} : Verdict{Click::TooLate};
}

void writeVerdict(Writer& out, const Verdict& verdict, std::int64_t clicks, const Player& owner) {
    out.tinyInt(static_cast<int>(verdict.click)).integer(verdict.chips).integer(clicks);
    out.bigInt(owner.id).string(owner.socialId).string(owner.nickname);
}

void followLink(Call& call) {
    const std::string code = call.in.string();
    const auto post = call.db.row<PlayerId, Chips, int>(
        "SELECT player, chips, clickers FROM share_posts WHERE code = ?", code);
    if (!post) return writeVerdict(call.out, {Click::Unknown}, 0, {});
    const auto [ownerId, chips, clickers] = *post;
    const Player& owner = call.books.player(ownerId);
    if (ownerId == call.player.id) return writeVerdict(call.out, {Click::OwnPost}, 0, owner);

    const auto before = *call.db.value("SELECT count(*) FROM share_clicks WHERE code = ?", code);
    if (call.db.run("INSERT OR IGNORE INTO share_clicks VALUES (?, ?)", code, call.player.id) == 0)
        return writeVerdict(call.out, {Click::Repeated}, before, owner);

    const bool early = before < clickers;
    const Verdict verdict = judge(early, areFriends(call.books, call.player.id, ownerId), chips);
    if (verdict.chips > 0)
        deliver(call.books, call.player.id,
                {ownerId, Gift::Shared, verdict.chips, "Bonus chips from my post!"});
    writeVerdict(call.out, verdict, early ? before + 1 : before, owner);
}

const Enrolment kFamily({
    .tables = R"(
        CREATE TABLE IF NOT EXISTS share_posts (code TEXT PRIMARY KEY, player INT, kind INT, chips INT,
                                                clickers INT, posted_at INT);
        CREATE TABLE IF NOT EXISTS share_clicks (code TEXT, player INT, PRIMARY KEY (code, player)))",
    .commands = {{2058, issueCode}, {2059, followLink}},
});

}  // namespace
}  // namespace server
