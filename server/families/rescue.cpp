// Chips for a player who is losing. A customer who has lost half of what they brought into a room gets a
// voucher once a day; anybody who cannot cover the bet gets bonus chips every few hours.
#include <algorithm>
#include <array>

#include "server/events.h"
#include "server/family.h"
#include "server/titles.h"

namespace server {
namespace {

constexpr Chips kBasicBonus = 500'000;
constexpr std::array kGradeMultipliers{1, 3, 5, 10, 15, 20, 25, 30, 35, 40, 50};
constexpr Seconds kBonusPeriod = 4 * kHour;
constexpr Chips kVoucher = 2'000'000;
constexpr Chips kLeastBalanceForVoucher = 5 * kVoucher;
constexpr int kRecommendedMachines = 3;

void chooseRescue(Books& books, BankruptcyReply& reply) {
    const Player& player = reply.player;
    reply.offer = BankruptcyReply::Offer::BonusChips;
    if (player.grade == 0 || player.balance() < kLeastBalanceForVoucher ||
        books.hasClaimed(player, "voucher", books.now() / kDay))
        return;
    reply.offer = BankruptcyReply::Offer::Voucher;
    reply.cutLine = player.balance() / 2;
    reply.voucher = kVoucher;
}

void bonusChips(Call& call) {
    const bool due = call.books.claim(call.player, "bonus chips", call.books.now() / kBonusPeriod);
    const Chips chips = due ? kBasicBonus * kGradeMultipliers.at(call.player.grade) : 0;
    call.player.grant(chips);
    call.out.bigInt(chips).string(call.player.nickname);
}

// The newest that are open, other than the one being played.
std::vector<int> otherMachines(const Call& call) {
    std::vector<int> types;
    for (const Title& title : slotTitles()) {
        if (title.type != call.session.gameType && isPlayable(call.books, title))
            types.insert(types.begin(), title.type);
    }
    types.resize(kRecommendedMachines);
    return types;
}

void voucher(Call& call) {
    const bool due =
        call.player.grade > 0 && call.books.claim(call.player, "voucher", call.books.now() / kDay);
    call.out.bigInt(due ? kVoucher : 0);
    if (!due) return;
    call.player.grant(kVoucher);
    call.out.tinyInt(static_cast<int>(BankruptcyReply::Offer::BonusChips)).bigInt(0).bigInt(0);
    call.out.tinyInt(kRecommendedMachines);
    for (const int type : otherMachines(call)) call.out.integer(type);
}

const Enrolment kFamily({.commands = {{21, voucher, Kind::Reward}, {24, bonusChips, Kind::Reward}},
                         .listeners = {chooseRescue}});

}  // namespace
}  // namespace server
