#include "slot/families/staged.h"

#include "popups/counter.h"

using namespace engine;

namespace {

constexpr int kHitDepth = 4;
constexpr int kLineNumberDepth = 5;
constexpr int kCounterDepth = 7;
constexpr int kWinPlateDepth = 9;
constexpr int kPartyTier =
    1;  // a party pays it as the top tier, and its banner stands in the counter's place
constexpr int kPartyBlinkTag = 1;

}  // namespace

void CSlotBaseStaged::InitVal() {
    CSlotBase::InitVal();
    m_IsWinLineDrawer = m_NoFreeSpinPanel = m_HasDigitBetList = true;
}

void CSlotBaseStaged::InitPost() {
    CSlotBase::InitPost();
    const auto counter = [this](const char* sheet, const char* box) {
        auto* number = popups::addCounter(m_MachineLayer, Path(sheet), m_Layout.box(box).center());
        number->setZOrder(kCounterDepth);
        number->SetFrameWithFile(m_Folder, sheet, sheet, CVMMoneyObject::kSheetWithoutSign, true);
        return number;
    };
    m_BetCounter = counter("bet_num", "lineBet");
    m_TotalBetCounter = counter("totalbet_num", "totalBet");
    m_HitLayer = AddWindowLayer(kHitDepth);
    m_WinPlate = m_MachineLayer->addAt(Sprite::create(Path("payout_bg.png")),
                                       m_Layout.box("winCounter").center(), kWinPlateDepth);
    m_WinPlate->setVisible(false);
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) text->setVisible(false);
}

// Each picture is a whole column, with its number at the right height.
void CSlotBaseStaged::makeWinLineNumber() {
    for (int line = 0; line < m_LineCount; ++line) {
        const Rect column =
            m_Layout.box(slot::isNumberedOnLeft(line, m_LineCount) ? "lineNumbersLeft" : "lineNumbersRight");
        const auto number = Sprite::create(Path(format("line_num/line_hit_num_%02d.png", line + 1)));
        m_LineNumbers.push_back(m_MachineLayer->addAt(number, column.center(), kLineNumberDepth));
    }
    hideAllLineNumber();
}

void CSlotBaseStaged::UpdateBetLineCount() {
    m_BetCounter->MakeMoneySprite(m_LineBet);
    m_TotalBetCounter->MakeMoneySprite(TotalBet());
}

void CSlotBaseStaged::OnEnterFrame() {
    CSlotBase::OnEnterFrame();
    checkJacpotPartyText();
}

void CSlotBaseStaged::OnSpinClick() {
    if (!m_Steps.busy() && m_HoldSteps == 0 && HasRested()) CSlotBase::OnSpinClick();
}

void CSlotBaseStaged::OnAutoPlayClick() {
    if (m_CountUp.running() || m_IsBigHitMission || m_IsJackpotWin) return;
    CSlotBase::OnAutoPlayClick();
}

bool CSlotBaseStaged::RunReel() {
    if (m_IsBigHitMission || !CSlotBase::RunReel()) return false;
    ClearResult();
    m_LastStopTime = 0;
    if (m_FreeSpinMode) --m_FreeSpinLeft;
    return true;
}

// Only the top level is searched for or thinned.
bool CSlotBaseStaged::CheckIfJackPot(const Stops& targets) {
    return slot::pointLevel(WindowAt(targets), m_IsPartyMachine) >= slot::kTopLevel;
}

int CSlotBaseStaged::SetJackpotValue() {
    const int fifths = Room::SetJackpotValue();
    for (int tier = 0; tier < std::ssize(m_TierCounters); ++tier) {
        m_TierCounters[tier]->MakeMoneySprite(GetMoney(slot::levelOfTier(tier)) + m_TierShares[tier]);
    }
    StoreBetStepJackpots(machine().prizes.totalBets(slot::kTopLevel));
    return fifths;
}

void CSlotBaseStaged::checkJacpotPartyText() {
    for (int tier = 0; tier < std::ssize(m_TierCounters); ++tier) {
        m_TierCounters[tier]->setVisible(tier != m_CoveredTier && !(m_IsPartyMachine && tier == kPartyTier));
    }
    if (!m_IsPartyMachine) {
        m_PartyBanner->stopActionByTag(kPartyBlinkTag);
        m_PartyBanner->setVisible(false);
    } else if (!m_PartyBanner->hasAction(kPartyBlinkTag)) {
        PlayJackpotParty();
    }
}

// Three short flashes and a long one, with the banner's two frames in turn.
void CSlotBaseStaged::PlayJackpotParty() {
    const auto flash = [](float seconds) { return sequence(show(), delay(seconds), hide(), delay(0.2f)); };
    const auto round = [&](int frame) {
        return sequence(call([=, this] { m_PartyBanner->OnChangeFrame(frame); }), repeat(flash(0.2f), 3),
                        flash(3));
    };
    m_PartyBanner->runAction(repeatForever(sequence(round(1), round(2))), kPartyBlinkTag);
}
