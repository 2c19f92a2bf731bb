// The three-reel machines' max bet, in the members that have one.
#include "core/notification_center.h"
#include "slot/bet_list.h"
#include "tests/support/machine/machine.h"
#include "titles/wildbells/machine.h"
#include "titles/wildswing/machine.h"
#include "ui/popup_manager.h"

namespace {

struct Member {
    const char* name;
    const slot::Title& (*title)();
    CVMButton* (*maxBetButton)(slot::Room&);
};

const Member kMembers[] = {
    {"wildbells", wildbells::title,
     [](slot::Room& room) -> CVMButton* {
         return dynamic_cast<wildbells::CWildBell&>(room).m_pMaxBetButton;
     }},
    {"wildswing", wildswing::title,
     [](slot::Room& room) -> CVMButton* {
         return dynamic_cast<wildswing::CWildSwing&>(room).m_pMaxBetButton;
     }},
};

class ThreeReelMaxBet : public test::MachineStage, public testing::WithParamInterface<Member> {
protected:
    void SetUp() override { enter(GetParam().title()); }
    CSlotBaseThreeReels& machine() const { return dynamic_cast<CSlotBaseThreeReels&>(room()); }
};

// The max bet spins at once, with no warning of the bet's size even when it is more than a twentieth of the
// chips; a bet chosen from the list is still warned of.
TEST_P(ThreeReelMaxBet, SpinsWithoutTheOverBetWarning) {
    const Money maxLineBet = machine().MaxLineBet();
    setChips(10 * maxLineBet * machine().m_LineCount);
    settle();
    // Past the rest that a member may keep after the last spin.
    playUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
    tap(GetParam().maxBetButton(room()));
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::OverBetWarning));
    EXPECT_EQ(machine().m_LineBet, maxLineBet);
    EXPECT_GT(machine().m_StepsLeft, 0);
    playOut();
    settle();
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::OverBetWarning));
    machine().m_BetList->m_SelectedBet = machine().m_BetList->BetAt(slot::kBetChoices - 1);
    core::post(CSlotBetList::kSelected);
    settle();
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::OverBetWarning));
    expectBooksAgree();
}

INSTANTIATE_TEST_SUITE_P(Members, ThreeReelMaxBet, testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
