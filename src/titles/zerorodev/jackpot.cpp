// The five tiers: their amounts at the bet, the pot area, the won tier's effect and animations, the popup
// and the party's label.
#include "titles/zerorodev/machine.h"

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "engine/sprite_frame.h"

namespace zerorodev {

using namespace engine;

namespace {

constexpr int kPartyBonusId = 91;
constexpr int kPartyNormalId = 92;

// The tier's pumping animation; loop and winner follow it.
int pumpingId(int eggs, bool bonus) { return (bonus && eggs < 10 ? 1200 : 1100) + 10 * (11 - eggs) + 1; }

}  // namespace

// Each text shows the whole prize: the egg money and the tier's share at the bet.
int CZerorOdev::SetJackpotValue() {
    const int fifths = CSlotBaseExt25r40::SetJackpotValue();
    const bool bonus = InFreeSpins();
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
        m_TierValues[tier] = m_TierShares[tier];
        const std::string text = "$" + CMiscFunc::MakePriceString(kTiers.prize(
                                           tier, m_LineBet * kEggMoneyLines, m_TierValues[tier]));
        if (m_TierTexts[tier]) {
            m_TierTexts[tier]->SetText(text);
            m_TierTexts[tier]->setVisible(tier == 0 || !bonus);
        }
        if (m_BonusTierTexts[tier]) {
            m_BonusTierTexts[tier]->SetText(text);
            m_BonusTierTexts[tier]->setVisible(bonus);
        }
    }
    if (m_CoveredTierText) m_CoveredTierText->setVisible(false);
    StoreBetStepJackpots(kTiers.fixedTotalBets[0]);
    return fifths;
}

// A new bet's share of the jackpot shows over the pot area, near the top of the screen.
void CZerorOdev::refreshJackpotTooltip() {
    constexpr float kBelowTheTop = 155;
    if (m_JackpotHint)
        m_JackpotHint->setPosition({slot::kScreen.width / 2, slot::kScreen.height - kBelowTheTop});
}

void CZerorOdev::showHideMultiPotArea(bool freeSpins) {
    m_BgMenu->setImage(Path(freeSpins ? "bg_menu_bonus.png" : "bg_menu.png"));
    m_PotArea->setVisible(!freeSpins);
    m_PotAreaBonus->setVisible(freeSpins);
    m_BonusWinText->setVisible(freeSpins);
    SetJackpotValue();
}

// The won tier's amount beside its text, in the tier's colour, and its pumping animation.
void CZerorOdev::showHideJackpotEff(bool show, int eggs) {
    if (m_JackpotAmountText) std::exchange(m_JackpotAmountText, nullptr)->removeFromParent();
    // While the tier's animation still stands over it, its text stays aside: it comes back as that stops.
    if (m_TierPlayer->getCurId() <= 0) showCoveredTierText();
    if (!show || eggs < kHoldingEggs) return;
    const int tier = *kTiers.tier(eggs, false);
    const bool bonus = m_LogicController.isInScatterStatus() && tier > 0;
    CVMText* beside = bonus ? m_BonusTierTexts[tier] : m_TierTexts[tier];
    m_JackpotAmountText = m_MachineLayer->addAt(
        CVMText::create("font/DroidSans-Bold.ttf", bonus ? 27 : 26 + 2 * (eggs - 6), {150, 35},
                        HAlign::Center, VAlign::Center, beside->label()->color()),
        beside->position() + (bonus ? Vec2{18, 0} : Vec2{10, 2}), kTierAmount);
    // It stands where the tier's own text is: that one steps aside until the amount has gone.
    if (beside->isVisible()) {
        beside->setVisible(false);
        m_CoveredTierText = beside;
    }
    m_JackpotAmountText->SetText(
        "$" + CMiscFunc::MakePriceString(kTiers.prize(tier, m_LineBet * kEggMoneyLines, m_TierValues[tier])));
    playJackpCCBI(pumpingId(eggs, bonus));
}

// The winner's animation takes the amount's place over the tier, whose own text stays aside until the next
// spin rather than showing through it.
void CZerorOdev::hideJackpotAmount() {
    if (m_JackpotAmountText) m_JackpotAmountText->setVisible(false);
    if (m_TierPlayer->getCurId() > 0) return playJackpCCBI(m_TierPlayer->getCurId() / 10 * 10 + 3);
    showCoveredTierText();
}

void CZerorOdev::showCoveredTierText() {
    if (m_CoveredTierText) std::exchange(m_CoveredTierText, nullptr)->setVisible(true);
}

void CZerorOdev::playJackpCCBI(int id) {
    static constexpr const char* kKinds[]{"", "pumping", "loop", "winner"};
    const int eggs = 11 - (id % 100) / 10;
    const bool bonus = id / 100 == 12;
    const std::string file = format("%dpays_%s_%s.ccbi", eggs, bonus ? "bonus" : "nomal", kKinds[id % 10]);
    PlayOn(m_TierPlayer, id, file, Box(format("%sPump%d", bonus ? "bonus" : "normal", eggs)));
}

// On a party machine nine eggs count as ten: the label stands in the nine eggs' tier.
void CZerorOdev::checkJackpotPartyText() {
    constexpr int kNineTier = 1;
    const bool bonus = m_LogicController.isInScatterStatus();
    if (!m_IsPartyMachine) {
        // As every tier's, the nine eggs' text stays aside while a won amount or its animation stands there.
        CVMText* nine = (bonus ? m_BonusTierTexts : m_TierTexts)[kNineTier];
        if (nine != m_CoveredTierText) nine->setVisible(true);
        if (m_PartyTextPlayer->getCurId() > 0) StopPlayer(m_PartyTextPlayer);
        return;
    }
    m_TierTexts[kNineTier]->setVisible(false);
    m_BonusTierTexts[kNineTier]->setVisible(false);
    const int id = bonus ? kPartyBonusId : kPartyNormalId;
    if (m_PartyTextPlayer->getCurId() == id) return;
    PlayOn(m_PartyTextPlayer, id, bonus ? "jackpot_party_bonus.ccbi" : "jackpot_party_normal.ccbi",
           Box(bonus ? "bonusTier9" : "tier9"));
}

// Reported and captured as the spin is scored, with My Pot for the top tier; a party's jackpot may end it.
void CZerorOdev::ProcessJackpotWin() {
    m_WonTier = *kTiers.tier(m_JackpotCount, false);
    const slot::WonJackpot won = CaptureJackpot(m_WonTier);
    m_JackpotShare = won.share + won.myPot;
    m_JackpotMyPot = won.myPot;
}

void CZerorOdev::onShowJackpotPopup() {
    if (m_JackpotCount < kTiers.topCount) {
        SendSpinathonBigwinInfo(m_LogicController.getTotalAward() / m_LineBet);
        core::post("USER_SPINATHON_GET_STAR");
    }
    DisplayJackpotWin();
    m_IsBigHitMission = false;
}

// The popup shows what was paid: the tier's share with the egg money.
void CZerorOdev::DisplayJackpotWin() {
    playSoundJackpotPopup();
    DisplayTierWin(m_LogicController.getUnderJackpotAward());
    CheckButtonStatus();
}

void CZerorOdev::OnJackPotClose() {
    CSlotBaseExt25r40::OnJackPotClose();
    if (m_PotLoopSoundId != CSoundBase::kNoSound)
        core::sound().StopInstanceSound(std::exchange(m_PotLoopSoundId, CSoundBase::kNoSound));
    core::sound().SetBackGroundVolume(kMusicVolume);
    if (InFreeSpins() || IsSuperFreeSpin()) m_IsAuto = true;
    CheckButtonStatus();
    dropJackpotPopupArt();
    m_Directions.finish(kShowJackpotPopup);
}

void CZerorOdev::dropJackpotPopupArt() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    const auto drop = [&](const std::string& picture) {
        frames.removeFrame(Path("jackpot_ccbi/" + picture));
    };
    for (const char* picture : {"jackpot_popup_back.png", "jackpot_popup_text.png", "jackpot_popup_front.png",
                                "bunny-egg.png", "bonus_bg.png", "bonus_symbol.png"})
        drop(picture);
    for (int eggs = 6; eggs <= 10; ++eggs) {
        drop(format("jackpot_popup_%d.png", eggs));
        for (const char* part : {"normal_%dpays_bg.png", "normal_%dpays_symol.png", "normal_%dpays_text.png",
                                 "normal_%dpays_winner.png"})
            drop(format(part, eggs));
        if (eggs == 10) continue;
        drop(format("bonus_%dpays_text.png", eggs));
        drop(format("bonud_%dpays_winbner.png", eggs));
    }
    CMiscFunc::PurgeMemoryLite();
}

}  // namespace zerorodev
