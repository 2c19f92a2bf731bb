// Friends, the profile and the news.
#include "tools/autoplay/tour.h"

namespace autoplay {
namespace {

// Waits first for the server's replies, then 2.5 seconds more, so that the picture shows the
// answered screen and not one still filling.
void tapAndShoot(Session& game, const char* what, const char* name) {
    game.tapOn(what);
    game.awaitReplies();
    game.wait(2.5f);
    game.shot(name);
}

// Popups are closed first, because one left open by the step before could stand over the menu
// button. The profile stop relies on that between its two entries.
void unfoldMenu(Session& game) {
    game.closePopups();
    game.tapOn("option_01.png");
    game.wait(1);
}

const Stop kFriends("friends", [](Session& game) {
    game.startInLobby();
    // The button's picture depends on the window: wider than 960 it is the 1136 one.
    tapAndShoot(game, engine::winSize().width > 960 ? "friend_1136.png" : "friend_960.png", "friends");
    tapAndShoot(game, "title_tab_friendme_off.png", "friends_board");
    tapAndShoot(game, "title_tab_requests_off.png", "friends_requests");
    tapAndShoot(game, "btn_accept.png", "friends_accepted");
    game.tapOn("btn_ok.png");
    tapAndShoot(game, "common/popup/common/btn_info.png", "profile_of_another");
    tapAndShoot(game, "title_tab_history_off.png", "profile_history");
});

const Stop kProfile("profile_and_news", [](Session& game) {
    game.startInLobby();
    unfoldMenu(game);
    tapAndShoot(game, "btn_news.png", "news");
    unfoldMenu(game);
    tapAndShoot(game, "btn_profile.png", "profile");
    tapAndShoot(game, "profile_btn_edit.png", "profile_edit");
});

}  // namespace
}  // namespace autoplay
