/*
 * Checks the social side of the game: sessions, user data, friend lists, invitations and the
 * stories posted for wins. A test sets the outcome in phone.social and calls CIOSModule, or feeds
 * an answer straight into the bridge export, and then runs frames with heard(). Results come back
 * as an event whose object is kept in lastObject, or through the callbacks given with the call.
 * Stories are checked at the other end, in the JSON handed to the phone.
 */
#include "core/settings.h"
#include "net/bridges/answers.h"
#include "tests/bridges/on_phone.h"

namespace {

using desktop::Outcome;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace hostplugin;

using Facebook = test::OnPhone;

TEST_F(Facebook, ASessionIsOpenedReadAndClosed) {
    listenFor({"fb_session_found", "fb_login_cancel", "fb_complete_event"});
    // A cancelled login leaves no session, and the check that finds none raises no event of its
    // own.
    phone.social.login = Outcome::Cancel;
    CIOSModule::OnFBLogin();
    EXPECT_EQ(CIOSModule::OnFBSessionCheck(), 0);
    EXPECT_THAT(heard(), ElementsAre("fb_login_cancel"));

    phone.social.login = Outcome::Succeed;
    CIOSModule::OnFBLogin();
    EXPECT_EQ(CIOSModule::OnFBSessionCheck(), 1);
    CIOSModule::GetFBData();
    // lastObject is that of the last event, so the dictionary read next belongs to
    // fb_complete_event.
    EXPECT_THAT(heard(), ElementsAre("fb_session_found", "fb_session_found", "fb_complete_event"));
    EXPECT_EQ(dynamic_cast<net::Dictionary&>(*lastObject).text("userid"), phone.social.userId());

    CIOSModule::OnFBSessionDisconnect();
    EXPECT_EQ(CIOSModule::OnFBSessionCheck(), 0);
}

TEST_F(Facebook, UserDataKeepsPlainMembersAndNeedsAnObject) {
    listenFor({"fb_complete_event"});
    // Booleans, texts, whole numbers and fractions keep their own types; the nested object and the
    // null are left out.
    FacebookBridgeExport::onGetUserData(R"({"b":true,"s":"x","i":7,"d":0.5,"nested":{},"none":null})");
    heard();
    const std::map<std::string, net::Dictionary::Value> expected{
        {"b", true}, {"s", std::string("x")}, {"i", std::int64_t{7}}, {"d", 0.5}};
    EXPECT_EQ(dynamic_cast<net::Dictionary&>(*lastObject).values, expected);

    // The million open brackets would exhaust the stack of a parser that recurses without a limit
    // on depth. Each bad text still raises the event, with a null object, so that a listener is
    // not left waiting.
    for (const std::string& json : Texts{"[1]", "{broken", std::string(1'000'000, '[')}) {
        FacebookBridgeExport::onGetUserData(json);
        EXPECT_THAT(heard(), ElementsAre("fb_complete_event"));
        EXPECT_FALSE(lastObject);
    }
}

TEST_F(Facebook, FriendsArriveAsOneListWithNothingLeftFromAFailedOne) {
    const std::string event = "USER_GET_INVITABLE_FRIENDS_";
    listenFor({event + "SUCCESS", event + "NONE", event + "FAIL"});
    // This friend raises no event by itself. The failure that follows must discard it, or it would
    // stand before Ann in the next list.
    FacebookBridgeExport::onGetFriendListCompleted(R"({"name":"cut short"})", 5);
    FacebookBridgeExport::onGetFriendListFailed();
    EXPECT_THAT(heard(), ElementsAre(event + "FAIL"));

    phone.social.friends = {{"1", "Ann"}, {"2", "Bo"}};
    // The second round shows that a finished list is not carried over into the next one.
    for (int round = 0; round < 2; ++round) {
        CIOSModule::GetInvitableFriend();
        ASSERT_THAT(heard(), ElementsAre(event + "SUCCESS"));
        Texts friends;
        for (const auto& person : dynamic_cast<net::InvitableFriends&>(*lastObject).friends) {
            friends.push_back(person->friendId + person->friendName);
            EXPECT_EQ(person->pictureUrl, core::settings().socialPicture(person->friendId));
        }
        EXPECT_THAT(friends, ElementsAre("1Ann", "2Bo"));
    }

    phone.social.friends.clear();
    CIOSModule::GetFriendList();
    EXPECT_THAT(heard(), ElementsAre(event + "NONE"));
}

TEST_F(Facebook, EachOutcomeRunsItsOwnCallbackInALaterFrame) {
    listenFor({"invite_completed", "invite_failed", "invite_canceled"});
    // The first entry spells out std::tuple because the braced ones after it take their type from
    // it. A cancellation runs the failure callback, so only the invitation's event tells the two
    // apart.
    for (const auto& [outcome, callbacks, event] : {std::tuple{Outcome::Succeed, "+++", "invite_completed"},
                                                    {Outcome::Fail, "---", "invite_failed"},
                                                    {Outcome::Cancel, "---", "invite_canceled"}}) {
        phone.social.sharing = phone.social.invitation = outcome;
        std::string ran;
        // The callbacks refer to a local of this round, so heard() has to run them before the
        // round ends.
        const auto done = [&] { ran += "+"; };
        const auto failed = [&] { ran += "-"; };
        CIOSModule::OnShare("photo", done, failed);
        CIOSModule::RequestFriend("42", done, failed);
        CIOSModule::OnFBDailyBonusPost("", "", "", "", done, failed);
        // An invitation takes no callbacks and answers by event, which is why four calls leave
        // only three marks.
        CIOSModule::InviteFriends("1,2", "Come and play");
        EXPECT_THAT(ran, IsEmpty());
        EXPECT_THAT(heard(), ElementsAre(event));
        EXPECT_EQ(ran, callbacks);
    }
}

TEST_F(Facebook, StoriesHaveTheirTextsLinksAndPictures) {
    core::settings().canvasUrl = "http://canvas";
    user.m_FacebookShareImgUrl = "img/";
    user.m_NickName = "Ann";
    const auto expectStory = [&](const char* name, const char* caption, const char* description,
                                 const std::string& query, const std::string& image) {
        // callsOf() has dropped the earlier stories, so the first entry is the one just posted;
        // at(0) throws if there was none.
        net::TextMap story = net::textMembers(net::parseJson(callsOf("postFeedSync").at(0)));
        // The link is matched up to its time and then removed, so that the other four members can
        // be compared as a whole.
        EXPECT_THAT(story["link"],
                    testing::StartsWith("http://canvas/?adflag=share_" + query + "&time=1700000000"));
        story.erase("link");
        EXPECT_EQ(story, (net::TextMap{{"name", name},
                                       {"caption", caption},
                                       {"description", description},
                                       {"image_url", "img/" + image}}));
    };
    // The same amount, name and picture go in each time, which shows what each kind makes of them;
    // only the kind and the share code vary.
    const auto share = [](const char* kind, const char* code) {
        CIOSModule::OnShareWithoutImage(kind, "1,000", "Fire", code, "up.png", {}, {});
    };
    const char* const giveaway = "$1,000 Free Chips for the first 5 clickers!!";
    const char* const collect = "Like or leave a comment if you successfully collect the free chips.";
    const char* const plain = "Experience the Best slots at Velmora Casino!";

    // With a share code a win becomes a giveaway with a picture to click, and the code goes into
    // the link. Without one, as in the next two cases, the story only reports the win and the link
    // has no sharecode.
    share("bigwin_2", "C");
    expectStory(giveaway, collect, "Congratulations! Super Win on Fire!", "bigwin&sharecode=C",
                "super_share_click.png");
    share("bigwin_3", "");
    expectStory("1,000 Chip Mega Win on Fire!", plain, "Congratulations! Mega Win on Fire!", "bigwin",
                "mega_share.png");
    share("bigwin_1", "");
    expectStory("1,000 Chip Big Win on Fire!", plain, "Congratulations! Big Win on Fire!", "bigwin",
                "bigwin_share.png");
    share("jackpot", "C");
    expectStory(giveaway, collect, "Congratulations! Jackpot hit on Fire!", "jackpot&sharecode=C",
                "jackpot_share_click.png");
    share("jackpot", "");
    expectStory("Won the 1,000 Chip Jackpot on Fire!", plain, "I finally hit the Jackpot!", "jackpot",
                "jackpot_share.png");
    // A level-up is a giveaway even without a code, so its link keeps an empty sharecode. It is
    // also the one kind here that uses the picture passed in.
    share("levelup", "");
    expectStory("$1,000 LevelUp Free Chips for the first 10 clickers!!", "Congratulations! Level Up to Fire!",
                "Click to collect LevelUp Free Chips and send LevelUp Congratulations Chips to your friend.",
                "levelup&sharecode=", "up.png");
    // Here "Fire" is read as the place won and "1,000" as the machine. The code is left out of the
    // link, as it is for welcomeback below.
    share("spinathon", "C");
    expectStory("Ann won the Fire place in the Live Spinathon!", "Entered the tourney on 1,000.",
                "Thrilling competition for 6 hours, Velmora Casino Live Spinathon!", "spinathon",
                "spinathon.png");
    share("welcomeback", "C");
    expectStory("Welcome Back!", "THE ULTIMATE CASINO EXPERIENCE ON FB & MOBILE!",
                "Congrats! Ann claimed the Welcome Back bonus!", "welcomeback", "welcomeback_logo.jpg");
    CIOSModule::OnFBDailyBonusPost("50", "900", "Bo", "C", {}, {});
    expectStory("50 Free Chips for the first 5 clickers!", "Bo won 900 Free Chips in VMC!",
                "Click to collect free chips & play now!", "x2chance&sharecode=C", "x2chance.png");

    // An unknown kind is still posted, with all of its members empty.
    share("unknown", "C");
    EXPECT_THAT(callsOf("postFeedSync"),
                ElementsAre(R"({"caption":"","description":"","image_url":"","link":"","name":""})"
                            "\n"));
    // The name is percent-encoded, each space as %20. The record holds text arguments only, so the
    // 5 could not show up in it.
    CIOSModule::OnFBOpenGraphJackpot(5, "Hot Fire 7");
    EXPECT_THAT(callsOf("publishJackpot"), ElementsAre("Hot%20Fire%207"));
}

}  // namespace
