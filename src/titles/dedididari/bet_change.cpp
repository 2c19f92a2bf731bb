// A new bet resets the vikings, so while they carry anything of the bet before it the player is asked first.
#include "titles/dedididari/machine.h"

namespace dedididari {

namespace {

constexpr int kQuestionDepth = 100;
constexpr float kButtonsY = 50;
constexpr const char* kQuestion =
    "This game will be reset, if you change the betting amounts. Do you still want to proceed?";

}  // namespace

void CDedidiDari::OnUpdateBet() {
    const bool bothHit = m_Vikings[0].hit && m_Vikings[1].hit;
    if (!isExistMultiOverThing() && (bothHit || m_FirstSpin)) return CSlotBaseHero::OnUpdateBet();
    CreateBetChangePopup();
}

void CDedidiDari::CreateBetChangePopup() {
    if (m_BetChangePopup) m_BetChangePopup->removeFromParent();
    m_BetChangePopup = addAt(CInnerPopup::createYesNoPopup([this] { OnClickYes(); }, [this] { OnClickNo(); }),
                             {}, kQuestionDepth);
    m_BetChangePopup->SetButtonYPosition(kButtonsY);
    m_BetChangePopup->setVisible(true);
    m_BetChangePopup->SetText2(kQuestion);
    ShowBetList(false);
    LockControls(true);
}

// The new bet, and both vikings plain wilds where they stand.
void CDedidiDari::OnClickYes() {
    if (!m_BetChangePopup) return;
    std::exchange(m_BetChangePopup, nullptr)->removeFromParent();
    CSlotBaseHero::OnUpdateBet();
    for (VikingState& viking : m_Vikings) {
        viking.hit = true;
        viking.value = Wild;
    }
    MakeVikingStop();
    ChangeHitViking();
    HoldOverlay();
    LockControls(false);
}

void CDedidiDari::OnClickNo() {
    if (!m_BetChangePopup) return;
    std::exchange(m_BetChangePopup, nullptr)->removeFromParent();
    m_BetList->ShowBet(m_LineBet);
    LockControls(false);
}

// The question stands outside the popup list, and nothing else goes on until it is answered; "no" keeps the
// bet.
std::optional<engine::Vec2> CDedidiDari::FeatureTap() const {
    if (!m_BetChangePopup) return std::nullopt;
    const engine::Node* no = m_BetChangePopup->panel()->childByTag<engine::Node>(CInnerPopup::kNo);
    if (!no) return std::nullopt;
    return no->worldBoundingBox().center();
}

}  // namespace dedididari
