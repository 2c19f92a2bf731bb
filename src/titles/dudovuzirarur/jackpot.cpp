// The five tiers: their values at the bet, the list beside the reels, the won tier marked, its popup and the
// party's label.
#include "titles/dudovuzirarur/machine.h"

#include "core/misc_func.h"
#include "core/notification_center.h"

namespace dudovuzirarur {

using namespace engine;

// A tier wins a quarter of the room's share; each text shows the whole prize, fixed part and all.
int CDudovuziRarur::SetJackpotValue() {
    const int fifths = IDudovuziRarurSlot::SetJackpotValue();
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
        m_TierShares[tier] = m_TierValues[tier] = kTiers.share(m_TierShares[tier]);
        if (m_TierTexts[tier])
            m_TierTexts[tier]->SetText(
                "$" + CMiscFunc::MakePriceString(kTiers.prize(tier, TotalBet(), m_TierValues[tier])));
    }
    StoreBetStepJackpots(kTiers.fixedTotalBets[0], kTiers.shareDivisor);
    return fifths;
}

// A new bet's share of the jackpot shows near the top of the screen, clear of the columns' console.
void CDudovuziRarur::refreshJackpotTooltip() {
    constexpr float kBelowTheTop = 155;
    if (m_JackpotHint)
        m_JackpotHint->setPosition({slot::kScreen.width / 2, slot::kScreen.height - kBelowTheTop});
}

// In free spins the list shows the tiers of the spin's multiplier.
void CDudovuziRarur::showJackpotList(bool normal) {
    const int multiplier = normal || !m_FreeSpinMode ? 1 : m_AllWinsMultiplier;
    if (multiplier == m_JackpotListMultiplier) return;
    m_JackpotListMultiplier = multiplier;
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
        const int count = kTiers.countOf(tier);
        const std::string name =
            multiplier == 1 ? format("%d_jackpot", count) : format("%d_jackpot_%dx", count, multiplier);
        RemoveEffect(m_JackpotListIcons[tier]);
        m_JackpotListIcons[tier] =
            m_MachineLayer->addAt(CSlotIcon::create(m_Folder + "/jackpot", name, 0),
                                  Box(format("tier%dIcon", count).c_str()), kJackpotList);
        m_JackpotListIcons[tier]->setAnchorPoint(kAnchorCenter);
    }
}

void CDudovuziRarur::setJackPotHitList() {
    if (!m_IsJackpotWin || m_WonTier == net::kNoJackpotTier) return;
    if (CSlotIcon* icon = m_JackpotListIcons[m_WonTier]) icon->StartIncreaseAnimation(0.3f);
    m_WinnerBlinking = true;
    m_BlinkFrames = 0;
}

// Every 0.7 s while a tier is marked, from the marking on, its value and its winner label take turns.
void CDudovuziRarur::checkOnOffWinner() {
    if (!m_WinnerBlinking || m_WonTier == net::kNoJackpotTier) return;
    const bool winner = !m_WinnerTexts[m_WonTier]->isVisible();
    m_WinnerTexts[m_WonTier]->setVisible(winner);
    m_TierTexts[m_WonTier]->setVisible(!winner);
}

// During a party the label stands in the eight symbols' tier.
void CDudovuziRarur::checkJackPotPartyText() {
    constexpr int kEightTier = 1;
    if (!m_PartyLabel) return;
    if (m_IsPartyMachine) {
        m_TierTexts[kEightTier]->setVisible(false);
        if (!m_PartyLabel->isVisible()) {
            m_PartyLabel->setVisible(true);
            m_PartyLabel->StartIncreaseAnimation();
        }
    } else {
        if (m_PartyLabel->isVisible()) {
            m_PartyLabel->StopAnimation();
            m_PartyLabel->setVisible(false);
        }
        // The party's last jackpot is shown before the tier's value comes back.
        if (!m_IsJackpotWin && m_WonTier != kEightTier) m_TierTexts[kEightTier]->setVisible(true);
    }
}

// Reports and books the won tier, multiplied by the free spin's multiplier, as the spin is scored; the popup
// only shows it.
slot::WonJackpot CDudovuziRarur::ProcessJackpotWin(int multiplier) {
    return CaptureJackpot(m_WonTier, multiplier);
}

void CDudovuziRarur::onShowJackpotPopup() {
    if (m_JackpotCount < kTiers.topCount) {
        SendSpinathonBigwinInfo(m_LogicController.getTotalAward() / m_LineBet);
        core::post("USER_SPINATHON_GET_STAR");
    }
    showJackpotSideStart();
    DisplayJackpotWin();
    m_IsBigHitMission = false;
}

void CDudovuziRarur::DisplayJackpotWin() {
    const int multiplier = m_FreeSpinMode ? std::max(m_AllWinsMultiplier, 1) : 1;
    shareBurstingJackpot(jackpotSymbolPay(m_JackpotCount) * m_LineBet * multiplier, multiplier);
}

void CDudovuziRarur::shareBurstingJackpot(Money fixedPart, int multiplier) {
    playSoundJackpotVoc(m_JackpotCount);
    after(0.7f, [this] { playSoundJackpotMulti(); });
    DisplayTierWin(fixedPart, multiplier);
}

void CDudovuziRarur::onAddJackpotMoney() {
    DisplayWinMoney(m_LogicController.getTotalAward());
    m_Directions.next();
}

void CDudovuziRarur::OnJackPotClose() {
    IDudovuziRarurSlot::OnJackPotClose();
    if (m_FreeSpinMode || IsSuperFreeSpin()) m_IsAuto = true;
    CheckButtonStatus();
    m_Directions.finish(kShowJackpotPopup);
}

}  // namespace dudovuzirarur
