/*
 * Turns the tournament's replies into plain structs, gives its popups a common spinner and share
 * story, and collects prizes. The read functions take fields strictly in the order in which the
 * reply holds them and leave it to the caller to check reply.ok() before using the result.
 * Collecting goes through one shared record of prizes already taken, so the same prize offered in
 * two popups is worth its amount once.
 */
#include "popups/tournament/tournament.h"

#include <array>
#include <set>

#include "core/field_text.h"
#include "core/singleton.h"
#include "popups/shop/sure_reply.h"
#include "ui/ui.h"

namespace tournament {
namespace {

// The server accepts a repeated request without paying again, and two popups may offer the same prize.
struct PrizesTaken : std::set<std::pair<std::int64_t, std::int64_t>> {};

constexpr float kSpinnerScale = 0.5f;
constexpr float kSpinnerTurnSeconds = 2;
constexpr engine::Color kDimming{30, 30, 30};
constexpr int kDimmingOpacity = 155;

// Braces evaluate their items from left to right, so the reads follow the order of the struct's
// fields: stars, rank, average. Parentheses would not promise that order, and moving a field means
// moving its read; the same holds for the other reads below.
Standing readStanding(CPacketData& reply) { return {reply.ReadInt(), reply.ReadInt(), reply.ReadBigInt()}; }

}  // namespace

Status Status::read(CPacketData& reply) {
    // The value is not kept, but reading it moves the reply on to the seconds left.
    reply.ReadBigInt();  // the player
    return {reply.ReadInt(), readStanding(reply)};
}

Outcome Outcome::read(CPacketData& reply) {
    return {reply.ReadBigInt(), reply.ReadInt(), readStanding(reply), reply.ReadBigInt()};
}

Result Result::read(CPacketData& reply) {
    reply.ReadBigInt();  // the player
    Result result{Outcome::read(reply), reply.ReadBigInt(), {}};
    // A count of 5 reads three entries, and 0 or less reads none. The entries beyond the third
    // stay unread, so nothing can be read after the podium. An entry cut short is still added, and
    // the loop ends before the next.
    for (int left = std::min<int>(reply.ReadTinyInt(), kPodiumPlaces); left > 0 && reply.ok(); --left) {
        result.podium.push_back({std::string(core::fitText(reply.ReadString(), kLongestName)),
                                 std::string(core::fitText(reply.ReadString(), kLongestPhotoUrl)),
                                 reply.ReadInt()});
    }
    return result;
}

void showSpinner(engine::Sprite* spinner, bool on) {
    // Stopping first keeps a spinner that already turns from getting a second turning action on
    // top.
    spinner->stopAllActions();
    CMiscFunc::SetLoadingAction(spinner, on, kSpinnerTurnSeconds);
}

engine::Sprite* addSpinner(engine::Node* parent, engine::Vec2 at, int z) {
    engine::Sprite* spinner = ui::addImage(parent, ui::kSpinner, at, z);
    spinner->setScale(kSpinnerScale);
    return spinner;
}

void dressWaitCover(CPopupBase& popup) {
    engine::Node* cover = popup.childByTag(CPopupBase::kWaitCoverTag);
    if (!cover) return;
    cover->setColor(kDimming);
    cover->setOpacity(kDimmingOpacity);
    // The cover is expected to hold a child with this tag, as the result is used without a check.
    auto* spinner = static_cast<engine::Sprite*>(cover->childByTag(CPopupBase::kSpinnerTag));
    spinner->setScale(kSpinnerScale);
    showSpinner(spinner, true);
}

std::string shareDate(int endDate) {
    constexpr std::array kMonths{"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
    // 20270305 / 100 is 202703, whose last two digits give month 3, March; the day is 05 and the
    // year 2027. A month outside 1 to 12 leaves the name empty and the text starts with a space.
    const int month = endDate / 100 % 100;
    const bool named = month >= 1 && month <= std::ssize(kMonths);
    return engine::format("%s %02d, %04d", named ? kMonths[month - 1] : "", endDate % 100, endDate / 10000);
}

engine::Ref<popups::ShareFlow> makeShareFlow(const Outcome& shared, engine::Callback<> onShared,
                                             engine::Callback<> onFailed) {
    const auto story = [&shared](const popups::ShareInfo&) {
        return popups::Story{.kind = "spinathon",
                             .amount = shareDate(shared.endDate),
                             .title = CMiscFunc::MakeOrdinalNumber(shared.standing.rank)};
    };
    return popups::ShareFlow::create({.story = story,
                                      .busyIndicator = false,
                                      .sharedMessage = "Successfully shared your accomplishment.",
                                      .failedMessage = "Failed to share your Live Spinathon.",
                                      .onShared = std::move(onShared),
                                      .onFailed = std::move(onFailed)});
}

void collect(const Outcome& outcome, bool inMachine, engine::Callback<Prize> collected,
             engine::Callback<> failed) {
    // The outcome and the callback are copied, because the caller's outcome may be gone by the
    // time the reply comes.
    const auto take = [outcome, collected] {
        // The record is made only when the server has accepted, so a failed request can be tried
        // again. If two popups collect a prize of 5000 for the same player and tournament, the
        // first reply yields 5000 and the second 0.
        const bool first =
            core::singleton<PrizesTaken>()->emplace(player().m_UserIdx, outcome.tournament).second;
        const auto prize = std::make_shared<popups::Reward>(first ? outcome.prize : 0);
        prize->confirm();
        collected(prize);
    };
    ui::network().SetSpinathonReward(outcome.tournament, outcome.prize, inMachine,
                                     popups::sureReply(net::Reply::ownerless(take, [failed] { failed(); })));
}

}  // namespace tournament
