// The lobby's information, most of which the other families fill in.
#include <algorithm>
#include <array>
#include <cstdio>
#include <ranges>

#include "server/events.h"
#include "server/family.h"
#include "server/titles.h"

namespace server {
namespace {

constexpr int kWheelReady = 0;
constexpr int kWheelWaiting = 1;

std::string countdown(Seconds wait) {
    // The upper bound is 359,999 seconds, shown as 99:59:59, so the hours keep to two digits and
    // the value fits an int. A wait of 3,725 seconds becomes 01:02:05, and a negative one
    // 00:00:00.
    const int left = static_cast<int>(std::clamp<Seconds>(wait, 0, 100 * kHour - 1));
    std::array<char, 32> text;
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
    return text.data();
}

int newestPlayableTitle(const Books& books) {
    // Newest means last in the list of titles, so the search runs backwards and stops at the first
    // one that is playable. The result is 0 if none is.
    for (const Title& title : slotTitles() | std::views::reverse) {
        if (isPlayable(books, title)) return title.type;
    }
    return 0;
}

void lobbyInfo(Call& call) {
    // The listeners of other families fill in the reply here, for instance the mystery box wait
    // and the running offer, so this must come before anything is written.
    const LobbyReply lobby = announce(
        call.books, LobbyReply{.player = call.player, .advertisedTitle = newestPlayableTitle(call.books)});
    // The fields go out in a fixed order without names. The constant zeros hold places in it, and
    // each list is preceded by its count.
    Writer& out = call.out;
    out.string(countdown(lobby.dailyBonusWait))
        .tinyInt(lobby.dailyBonusWait > 0 ? kWheelWaiting : kWheelReady);
    out.tinyInt(lobby.stampDay).tinyInt(lobby.stampState).count(lobby.stamps);
    for (const auto& stamp : lobby.stamps)
        out.tinyInt(stamp.kind).integer(stamp.value1).integer(stamp.value2);
    out.integer(lobby.stampWait).integer(lobby.mysteryBoxWait).tinyInt(0);
    out.integer(lobby.tournamentLeft).integer(0).integer(0).bigInt(0).bigInt(lobby.tournament);
    out.tinyInt(lobby.freshman).tinyInt(lobby.offerType);
    out.integer(lobby.advertisedTitle).string(lobby.advertisedPictureUrl).integer(lobby.retentionOfferLeft);
    out.tinyInt(0);  // no event log
    out.tinyInt(lobby.spinAgain).tinyInt(lobby.advertisedIsNew).count(lobby.adverts);
    for (const auto& advert : lobby.adverts) {
        out.integer(advert.id).tinyInt(advert.clickType).tinyInt(advert.displayKind);
        out.string(advert.bannerUrl).string(advert.popupUrl).string(advert.link);
    }
    out.tinyInt(lobby.pushReminderDays);
}

const Enrolment kFamily({.commands = {{88, lobbyInfo}}});

}  // namespace
}  // namespace server
