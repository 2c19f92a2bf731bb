// The gift box and its picks, sending gifts, invitations, and a shared post's reward.
#include "server/families/gifts.h"

#include "server/families/friends.h"
#include "tools/autoplay/tour.h"
#include "ui/popup_manager.h"

namespace autoplay {
namespace {

using server::Gift;

void shoot(Session& game, const std::string& name, float seconds = 1) {
    game.wait(seconds);
    game.shot(name);
}

// The gift is in the books before the player signs in, and the box is then awaited without a tap
// to open it. Both callers get the same kind of gift with the same chips; only the message
// differs, and with it what they look for after collecting: an egg in one, cards in the other.
void openSurprise(Session& game, const std::string& message) {
    const server::PlayerId id = game.addRegular();
    game.server().with([&](server::Books& books) {
        server::deliver(books, id, {.kind = Gift::VipSurprise, .chips = 750'000, .message = message});
    });
    game.signIn();
    game.awaitPopup(PopupKind::GiftBox);
    game.tapOn("btn_collect.png");
}

const Stop kGiftBox("gifts", [](Session& game) {
    game.startInLobby();
    // The house players become friends before the gift box is opened, so that there is someone to
    // send to.
    game.server().with([id = game.account().id](server::Books& books) {
        for (const server::PlayerId other : server::housePlayers(books)) server::befriend(books, id, other);
    });
    game.tapOn("gift_960.png");
    game.awaitPopup(PopupKind::GiftBox);
    shoot(game, "gifts_choose");
    game.tapOn("title_tab_collectgifts_off.png");
    shoot(game, "gifts_none");
    game.tapOn("btn_send_gift.png");
    game.tapOn("img_goldenegg.png");
    shoot(game, "gifts_send");
    game.tapOn("btn_collectgift_send.png");
    game.tapOn("OK");
    shoot(game, "gifts_all_sent");
    game.tapOn("btn_close.png");
    game.tapOn("title_tab_collectgifts_off.png");
    shoot(game, "gifts_collect");
});

const Stop kEgg("gifts_egg", [](Session& game) {
    openSurprise(game, "Your daily Golden Egg!");
    shoot(game, "gifts_egg");
    // The egg takes four taps in this order: one on egg_1.png, then three on egg_3_1.png.
    for (const char* piece : {"egg_1.png", "egg_3_1.png", "egg_3_1.png", "egg_3_1.png"}) game.tapOn(piece);
    shoot(game, "gifts_egg_won");
});

const Stop kCards("gifts_cards", [](Session& game) {
    openSurprise(game, "VIP Level reward");
    game.tapOn("vip_card.png");
    shoot(game, "gifts_cards");
});

const Stop kInvite("gifts_invite", [](Session& game) {
    game.startInLobby();
    // Used twice: first for the picture of the choice itself, then again once the login flag is
    // cleared, to go on to the list of friends.
    const auto chooseHow = [&] {
        game.tapOn("option_01.png");
        game.wait(1);
        game.tapOn("btn_invite.png");
        game.awaitPopup(PopupKind::SelectInviteMethod);
    };
    chooseHow();
    shoot(game, "gifts_invite_method");
    game.closePopups();
    // Only a Facebook player is offered the list.
    CUserInfo::sharedInstance()->m_IsSingleLogin = false;
    chooseHow();
    game.tapOn("/facebook.png");
    game.awaitPopup(PopupKind::InviteFriend);
    shoot(game, "gifts_invite_friends", 2);
});

const Stop kSharedPost("gifts_shared_post", [](Session& game) {
    game.addRegular();
    game.server().with([](server::Books& books) {
        books.db.run("INSERT INTO share_posts VALUES ('S1', ?, 2, 50000, 5, ?)", server::kMascot,
                     books.now());
    });
    // Names the row just written, and is set before signIn() so that the app finds it on starting,
    // as if opened from the shared post.
    game.phone().device.launch.share = "S1";
    game.signIn();
    game.awaitPopup(PopupKind::FiveClicker);
    shoot(game, "gifts_shared_post");
});

}  // namespace
}  // namespace autoplay
