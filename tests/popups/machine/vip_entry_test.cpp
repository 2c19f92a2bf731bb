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

// The slider's view stands 450 high over cards 417 high, and nothing beside it steps through the grades.
TEST_F(VipEntry, TheDetailsAloneStartAtThePlayersGrade) {
    struct Case {
        int grade;
        float offset;
        const char* points;
    };
    for (const auto& [grade, offset, points] :
         {Case{0, 0, "30/99"}, {8, -1880, "30/99"}, {9, -1967, "30/99"}, {10, -1967, "MAX"}}) {
        user().SetMembershipInfo(grade, 30, 99);
        manager().showByKind(PopupKind::MembershipDetail);
        wait(0.4f);
        screenshot("vip_details_" + std::to_string(grade));
        const auto* slider = find<CScrollView>();
        EXPECT_EQ(slider->contentOffset().x, offset);
        EXPECT_EQ(slider->viewSize(), (engine::Size{607, 450}));
        const auto* label = dynamic_cast<const engine::Label*>(findNode(points));
        ASSERT_TRUE(label) << grade;
        EXPECT_EQ(label->outlineWidth(), 0) << "its shadow is enough";
        EXPECT_EQ(tappableButtons(manager().top()).size(), 1u) << "only the close button";
        press("v_top_close.png");
        EXPECT_FALSE(manager().IsExistPopup());
    }
}

}  // namespace
