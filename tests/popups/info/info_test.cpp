/*
 * Opens the welcome, web promotion and level guide popups on a test stage, presses their buttons
 * and checks what is left behind. The profile test opens no popup: it writes a server reply field
 * by field, lets the network layer parse it and compares the result. Field order in that reply
 * must match what CProfileInfo reads.
 */
#include "popups/info/level_guide.h"
#include "popups/info/web_promotion.h"
#include "popups/info/welcome.h"
#include "popups/social/profile_info.h"
#include "tests/support/popups/popup_stage.h"

namespace {

using Info = test::PopupStage;

TEST_F(Info, TheWelcomeReleasesTheStartingChips) {
    user().m_IsNewUser = true;
    user().m_Coin = 0;
    open(CWelcomePopup::create(), PopupKind::Welcome);
    screenshot("welcome");
    press("continue_bt.png");
    EXPECT_EQ(user().m_Coin, account().balance());
    EXPECT_FALSE(user().m_IsNewUser);
    EXPECT_FALSE(manager().IsExistPopup());
}

TEST_F(Info, TheWebPromotionTypesTheName) {
    open(CWebPromotionPopup::create(), PopupKind::WebPromotion);
    // After 3.3 s 13 of the 14 characters are out; the last must follow within the next 0.2 s.
    wait(3.3f);
    EXPECT_TRUE(showsText("Velmora Casin"));
    EXPECT_FALSE(showsText("Velmora Casino"));
    wait(0.2f);
    EXPECT_TRUE(showsText("Velmora Casino"));
    screenshot("web_promotion");
    press("btn_web_pop_topclose.png");

    open(CLevelGuidePopup::create(), PopupKind::LevelGuide);
    screenshot("level_guide");
    press("btn_close.png");
    EXPECT_FALSE(manager().IsExistPopup());
}

TEST_F(Info, AProfileKeepsTheWinsOfKnownGamesAndDropsAbsurdFacts) {
    const auto read = [this](std::int64_t owner, int age, int gender) {
        server::Writer out;
        out.bigInt(owner).string("id").string("Ada").string("").bigInt(77);
        for (int value : {4, 0, 0, 2, 30, 60}) out.integer(value);
        // The closing 4 matches the four history records written next, so change both together.
        out.string("Hello").string("").integer(age).integer(gender).integer(120).tinyInt(0).shortInt(4);
        for (const auto& [kind, type] : {std::pair{3, 200}, {3, 69}, {4, 69}, {5, 1}}) {
            out.bigInt(type).string(std::string(300, '9')).integer(kind).integer(type);
        }
        out.shortInt(0).integer(9);

        CProfileInfo profile;
        // The answer is queued before the request; settle() must then run before the return,
        // because the callback fills the local profile by reference.
        server().answerNext(static_cast<int>(net::Command::LobbyInfo), out);
        network().GetLobbyInfo(
            net::Reply::ownerless([&](CPacketData& reply) { profile = CProfileInfo(reply); }));
        settle();
        return profile;
    };

    const CProfileInfo own = read(user().m_UserIdx, 999, 2);
    EXPECT_EQ(std::tie(own.nickName, own.experienceNeeded, own.age, own.gender, own.ownProfileValue),
              std::tuple("Ada", 60, 999, 2, 9));
    ASSERT_EQ(own.firstHistory.size(), 2u);
    // Each record's amount repeats its type, so 69 in front shows that the record of type 200 was
    // dropped.
    EXPECT_EQ(own.firstHistory[0].amount, 69);
    EXPECT_EQ(own.firstHistory[0].date.size(), 300u);
    EXPECT_EQ(own.firstHistory[1].machineName, "Video Poker");

    // One past the accepted values, age 1000 and gender 3 both become 0, and the trailing 9 is
    // kept only for the user's own profile.
    const CProfileInfo other = read(user().m_UserIdx + 1, 1000, 3);
    EXPECT_EQ(std::tie(other.age, other.gender, other.ownProfileValue), std::tuple(0, 0, 0));
}

}  // namespace
