#include "slot/families/staged.h"

#include "popups/counter.h"
#include "slot/win_plate.h"

using namespace engine;

namespace {

constexpr int kPartyTier =
    1;  // a party pays it as the top tier, and its banner stands in the counter's place
// The party's banner shows three times briefly and once for long, with one of its two frames in each round.
constexpr int kPartyShowings = 4;
constexpr float kPartyShortShow = 0.2f;
constexpr float kPartyLongShow = 3;
constexpr float kPartyDark = 0.2f;
constexpr float kWinnerBlink = 0.2f;

}  // namespace

void CSlotBaseStaged::InitVal() {
    CSlotBase::InitVal();
    m_IsWinLineDrawer = machine().style.lineDrawer.value_or(true);
    m_NoFreeSpinPanel = m_HasDigitBetList = true;
}

void CSlotBaseStaged::InitPost() {
    CSlotBase::InitPost();
    // The digits stand centred on their plate, or on their own point where the layout gives one.
    const auto counter = [this](const char* sheet, const std::string& box) {
        auto* number = popups::addCounter(m_MachineLayer, Path(sheet), m_Layout.box(box).center());
        if (m_Layout.has(box + "Digits")) number->setPosition(m_Layout.box(box + "Digits").origin());
        number->setZOrder(slot::kTextDepth);
        number->SetFrameWithFile(m_Folder, sheet, sheet, CVMMoneyObject::kSheetWithoutSign, true);
        return number;
    };
    m_BetCounter = counter("bet_num", "lineBet");
    m_TotalBetCounter = counter("totalbet_num", "totalBet");
    m_HitLayer = AddWindowLayer(slot::kReelsDepth);
    m_WinPlate = m_MachineLayer->addAt(Sprite::create(Path("payout_bg.png")),
                                       m_Layout.box("winCounter").center(), slot::kWinPlateDepth);
    m_WinPlate->setVisible(false);
    removeChildByTag(CWinPlate::kTag);
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) text->setVisible(false);
}

// Each picture is a whole column, with its number at the right height.
void CSlotBaseStaged::makeWinLineNumber() {
    for (int line = 0; line < m_LineCount; ++line) {
        const Rect column =
            m_Layout.box(slot::isNumberedOnLeft(line, m_LineCount) ? "lineNumbersLeft" : "lineNumbersRight");
        const auto number = Sprite::create(Path(format("line_num/line_hit_num_%02d.png", line + 1)));
        m_LineNumbers.push_back(m_MachineLayer->addAt(number, column.center(), slot::kLineNumberDepth));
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
    if (TakesSpinClick()) CSlotBase::OnSpinClick();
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
    setJackpotInfo();
    StoreBetStepJackpots(machine().prizes.totalBets(slot::kTopLevel));
    return fifths;
}

void CSlotBaseStaged::setJackpotInfo() {
    for (int tier = 0; tier < std::ssize(m_TierCounters); ++tier) {
        m_TierCounters[tier]->MakeMoneySprite(GetMoney(slot::levelOfTier(tier)) + m_TierShares[tier]);
    }
}

void CSlotBaseStaged::checkJacpotPartyText() {
    for (int tier = 0; tier < std::ssize(m_TierCounters); ++tier) {
        m_TierCounters[tier]->setVisible(tier != m_CoveredTier && !(m_IsPartyMachine && tier == kPartyTier));
    }
    if (!m_IsPartyMachine) {
        unschedule(&CSlotBaseStaged::PlayJackpotParty);
        unschedule(&CSlotBaseStaged::HideJackpotParty);
        // The banner goes as the party ends, rather than blinking on to the end of its showing over the
        // counter that comes back. Its frame stays where it had come to, for the next party.
        m_PartyShowings = 0;
        m_PartyBanner->setVisible(false);
    } else if (!isScheduled(&CSlotBaseStaged::PlayJackpotParty) &&
               !isScheduled(&CSlotBaseStaged::HideJackpotParty)) {
        PlayJackpotParty();
    }
}

void CSlotBaseStaged::PlayJackpotParty() {
    if (HoldsPartyBanner()) return;
    if (m_PartyShowings == 0) m_PartyBanner->OnChangeFrame(m_PartyFrame);
    m_PartyBanner->setVisible(true);
    const bool isLong = ++m_PartyShowings == kPartyShowings;
    if (isLong) {
        m_PartyShowings = 0;
        m_PartyFrame = m_PartyFrame == kFirstPartyFrame ? kFirstPartyFrame + 1 : kFirstPartyFrame;
    }
    scheduleOnce(&CSlotBaseStaged::HideJackpotParty, isLong ? kPartyLongShow : kPartyShortShow);
}

void CSlotBaseStaged::HideJackpotParty() {
    m_PartyBanner->setVisible(false);
    scheduleOnce(&CSlotBaseStaged::PlayJackpotParty, kPartyDark);
}

void CSlotBaseStaged::BlinkWinner(engine::Node& sign) {
    m_WinnerSign = &sign;
    PlayWinner();
}

// The sign stays shown while it blinks: it goes dark by its opacity.
void CSlotBaseStaged::PlayWinner() {
    if (!m_WinnerSign->isVisible()) return;
    m_WinnerSign->setOpacity(255);
    scheduleOnce(&CSlotBaseStaged::HideWinner, kWinnerBlink);
}

void CSlotBaseStaged::HideWinner() {
    if (!m_WinnerSign->isVisible()) return;
    m_WinnerSign->setOpacity(0);
    scheduleOnce(&CSlotBaseStaged::PlayWinner, kWinnerBlink);
}
