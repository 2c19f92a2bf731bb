#include "popups/machine/vip_entry.h"

#include "tests/support/popups/popup_stage.h"
#include "ui/scroll_view.h"

namespace {

using VipEntry = test::PopupStage;

TEST_F(VipEntry, OnlyTheEnterButtonOfAMemberEndsOnTheEntryPage) {
    auto door = open(CVipEnteryPopup::create(), PopupKind::VipEntry);
    screenshot("vip_entry");
    press("btn_entertheviproom.png");
    screenshot("vip_denied");
    press("btn_pop_ok.png");
    EXPECT_EQ(manager().top(), door.get());
    manager().RemoveAllPopup();
    EXPECT_EQ(door->getCurrentTag(), VIPENTRYTAG_CLOSE);

    user().m_VipLobbyPass = 1;
    door = open(CVipEnteryPopup::create(), PopupKind::VipEntry);
    press("btn_entertheviproom.png");
    EXPECT_FALSE(manager().IsExistPopup());
    EXPECT_EQ(door->getCurrentTag(), VIPENTRYTAG_ENTER);
}

TEST_F(VipEntry, AQuestionOpensItsAnswerAndEveryPageLeadsBack) {
    const auto door = open(CVipEnteryPopup::create(), PopupKind::VipEntry);
    press("btn_vipclubfaqs.png");
    screenshot("vip_faq");
    const std::vector<engine::Node*> buttons = tappableButtons(door);
    ASSERT_EQ(buttons.size(), 7u);
    tap(buttons[5]);
    wait(0.4f);
    EXPECT_TRUE(findNode("faq06.png"));
    screenshot("vip_answer");
    press("btn_back.png");
    press("v_top_close.png");
    press("btn_viewdetails.png");
    press("v_top_close.png");
    EXPECT_EQ(door->getCurrentTag(), VIPENTRYTAG_ENTER);
    press("v_top_close.png");
    EXPECT_EQ(door->getCurrentTag(), VIPENTRYTAG_CLOSE);
}

TEST_F(VipEntry, TheDetailsAloneStartAtThePlayersGradeWithArrowsTowardsTheOthers) {
    struct Case {
        int grade;
        float offset;
        const char* points;
        bool left, right;
    };
    for (const auto& [grade, offset, points, left, right] : {Case{0, 0, "30/99", false, true},
                                                             {8, -1880, "30/99", true, true},
                                                             {10, -1967, "MAX", true, false}}) {
        user().SetMembershipInfo(grade, 30, 99);
        manager().showByKind(PopupKind::MembershipDetail);
        wait(0.4f);
        screenshot("vip_details_" + std::to_string(grade));
        EXPECT_EQ(find<CScrollView>()->contentOffset().x, offset);
        const auto* label = dynamic_cast<const engine::Label*>(findNode(points));
        ASSERT_TRUE(label) << grade;
        EXPECT_EQ(label->outlineWidth(), 0) << "its shadow is enough";
        EXPECT_EQ(findNode("img_more_left.png") != nullptr, left) << grade;
        EXPECT_EQ(findNode("img_more_right.png") != nullptr, right) << grade;
        press("v_top_close.png");
        EXPECT_FALSE(manager().IsExistPopup());
    }

    user().SetMembershipInfo(0, 30, 99);
    manager().showByKind(PopupKind::MembershipDetail);
    wait(0.4f);
    press("img_more_right.png");
    wait(1);
    EXPECT_EQ(find<CScrollView>()->contentOffset().x, -235);
    EXPECT_TRUE(findNode("img_more_left.png"));
}

}  // namespace
