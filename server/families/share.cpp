// Stories that players post. Each gets a code, which is worth chips to the first friends who follow its link.
#include <algorithm>
#include <array>

#include "server/families/daily_wheel.h"
#include "server/family.h"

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
    const std::string code =
        "S" + std::to_string(call.books.random(100'000'000'000'000, 999'999'999'999'999));
    call.db.run("INSERT INTO share_posts VALUES (?, ?, ?, ?, ?, ?)", code, call.player.id, kind, chips,
                giveaway->clickers, call.books.now());
    call.out.tinyInt(kind).string(code).integer(chips);
}

const Enrolment kFamily({
    .tables = "CREATE TABLE IF NOT EXISTS share_posts"
              " (code TEXT PRIMARY KEY, player INT, kind INT, chips INT, clickers INT, posted_at INT)",
    .commands = {{2058, issueCode}},
});

}  // namespace
}  // namespace server
