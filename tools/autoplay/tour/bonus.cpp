// The bonuses and rewards.
#include "hud/bonus_buttons.h"
#include "popups/bonus/free_spins.h"
#include "server/families/party.h"
#include "tools/autoplay/tour.h"
#include "ui/ui.h"

namespace autoplay {
namespace {

using enum PopupKind;

CUserInfo& user() { return *CUserInfo::sharedInstance(); }

// The popup must be up before the wait starts, so `seconds` is the time it stands before its
// picture: half a second unless the caller asks for more, 13 for the wheel.
void look(Session& game, PopupKind kind, const std::string& name, float seconds = 0.5f) {
    game.awaitPopup(kind);
    game.wait(seconds);
    game.shot("bonus_" + name);
}

// Opens the popup directly, with none of the play that would bring it up, and clears every popup
// afterwards so that the next one is not photographed over this one.
void showAndLook(Session& game, PopupKind kind, int variant, const std::string& name, float seconds = 0.5f) {
    ui::popupManager().showByKind(kind, variant);
    look(game, kind, name, seconds);
    ui::popupManager().RemoveAllPopup();
}

// Signs in as a player whose last login lies `away` in the past by the server's own clock. The
// date is moved back before signIn(), because the welcome popup that the callers then await
// depends on it.
void returnAfter(Session& game, server::Seconds away) {
    const server::PlayerId id = game.addRegular();
    game.server().with([&](server::Books& books) { books.player(id).lastLoginAt = books.now() - away; });
    game.signIn();
}

const Stop kDaily("bonus_daily", [](Session& game) {
    game.startInLobby();
    game.tapInStrip<CDailyStampButton>();
    look(game, DailyStamp, "stamp", 2);
    game.tapOn("btn_collect.png");

    game.tapInStrip<CMysteryBoxButton>();
    look(game, MysteryBox, "mystery_box", 1);
    game.tapOn("move_box.png");
    // The kind awaited is the one already up before the tap, so it is the 2.5 seconds that give
    // the box time to open.
    look(game, MysteryBox, "mystery_box_open", 2.5f);

    game.tapInStrip<CBonusButton>();
    user().m_IsSingleLogin = false;  // a guest has no share buttons
    look(game, DailyFreeSpin, "wheel", 13);
    game.wait(4);
    game.tapOn("tooltip_btn.png");
    game.shot("bonus_wheel_review");
    game.tapOn("btn_x2chance.png");
    look(game, DailyBonusX2Chance, "x2_chance");
    game.tapOn("btn_close.png");

    ui::network().CheckEventCode("WHEEL");
    game.tapOn("btn_collect.png");
    look(game, RatingWrite, "rating");
});

// The first three popups are opened by hand. The others follow codes given to the network layer,
// and each is closed by its own button before the next code goes out.
const Stop kRewards("bonus_rewards", [](Session& game) {
    game.startInLobby();
    user().m_IsSingleLogin = false;
    showAndLook(game, LevelUp, 5, "level_up", 2.5f);
    user().m_VipGrade = 2;
    user().m_MembershipLevelUp = 3'000'000;
    showAndLook(game, MembershipLevelUp, 0, "membership", 2.5f);
    showAndLook(game, FanPageLike1, 1, "fan_page");

    ui::network().CheckEventCode("FANPAGE");
    look(game, EventCollect, "event");
    game.tapOn("btn_collect.png");
    // The same code a second time: the first was collected, so the popup for a reward already
    // taken is awaited now.
    ui::network().CheckEventCode("FANPAGE");
    look(game, EventAlreadyTaken, "event_taken");
    game.tapOn("btn_ok.png");
    ui::network().CheckPushCode("GIFT", 1);
    look(game, PushGift, "push_gift");
    game.tapOn("btn_collect.png");
    ui::network().CheckPushCode("GIFT", 1);
    look(game, PushGiftCollected, "push_gift_taken");
    game.tapOn("btn_keep_play.png");
    ui::network().CheckPushCode("PARTY", 2);
    look(game, PushJackpotParty, "personal_party");
});

const Stop kParty("bonus_party", [](Session& game) {
    game.server().with([](server::Books& books) {
        server::startParty(books, {.titles = {69, 1, 11, 14, 15}});
    });
    game.addRegular();
    game.signIn();
    look(game, JackpotParty, "party");
    game.tapOn("btn_close_none.png");
    // Three winners, so that every place of the board has someone in it.
    game.server().with([](server::Books& books) {
        constexpr std::array<std::tuple<const char*, const char*, Money>, 3> kWinners{{
            {"Lucky Lola", "200000000000001", 48'250'000},
            {"Theo Marsh", "200000000000002", 27'400'000},
            {"Iva Duarte", "200000000000003", 9'650'000},
        }};
        for (const auto& [nickname, socialId, chips] : kWinners) {
            server::Player& winner = books.addPlayer();
            winner.nickname = nickname;
            winner.socialId = socialId;
            // Adds a row for each party in the table, with the winner's id and chips.
            books.db.run("INSERT INTO party_wins SELECT id, ?, ? FROM parties", winner.id, chips);
        }
        // With as many jackpots won as there were, the request below is expected to bring the end
        // popup.
        books.db.run("UPDATE parties SET won = jackpots");
    });
    ui::network().GetJackpotPartyInfo();
    look(game, JackpotPartyEnd, "party_end", 1);
});

const Stop kOneWeek("bonus_one_week", [](Session& game) {
    // Nine days and five hours is past one week but short of two; the 23 days of the next stop are
    // past both.
    returnAfter(game, 9 * server::kDay + 5 * server::kHour);
    look(game, WelcomeBack1W, "welcome_back_1w");
    game.tapOn("btn_collect1w.png");
    look(game, SuperFreeSpin, "super_free_spins");
    game.tapOn("btn_nothanks.png");
    game.shot("bonus_super_free_spins_discard");
    game.tapOn("btn_yes.png");
    // Built with its amount here, so no free spins have to be played to reach the result.
    ui::popupManager().ShowPopup(CFreeSpinResultPopup::createWithAmount(1'284'000, 69), FreeSpinResult);
    look(game, FreeSpinResult, "free_spin_result", 2);
});

const Stop kTwoWeeks("bonus_two_weeks", [](Session& game) {
    returnAfter(game, 23 * server::kDay);
    look(game, WelcomeBack2W, "welcome_back_2w");
});

}  // namespace
}  // namespace autoplay
