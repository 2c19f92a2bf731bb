// The five tiers: five to nine pigs anywhere, each text showing the whole prize, the winner's mark, and the
// party's art, in which eight pigs count as nine.
#include "titles/ravudovudidiv/machine.h"

namespace ravudovudidiv {

using namespace engine;

int CRavudOvudidiv::SetJackpotValue() {
    const int fifths = IRavudOvudidivSlot::SetJackpotValue();
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier)
        m_TierValues[tier] = m_TierShares[tier] = kTiers.share(m_TierShares[tier]);
    ShowTierValues();
    StoreBetStepJackpots(kTiers.fixedTotalBets[0], kTiers.shareDivisor);
    return fifths;
}

void CRavudOvudidiv::ShowTierValues() {
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
        if (m_TierValueTexts[tier])
            m_TierValueTexts[tier]->MakeMoneySprite(kTiers.prize(tier, TotalBet(), m_TierValues[tier]));
    }
}

// Reports and books the won tier, and My Pot with nine pigs, as the spin is scored.
slot::WonJackpot CRavudOvudidiv::ProcessJackpotWin() {
    CountFeature(format("jackpot_%d", m_JackpotPigCount));
    return CaptureJackpot(m_WonTier);
}

// The popup shows what is paid: the tier's share and the pigs' fixed pay.
void CRavudOvudidiv::DisplayJackpotWin() {
    hideWinCoin();
    const bool party = m_IsPartyMachine && m_JackpotPigCount >= kTiers.topCount - 1;
    if (m_JackpotPigCount == kTiers.topCount || party) {
        PlayPig9HitPayoutSound();
    } else {
        PlayJackpotWin5to8Sound();
    }
    ShowJackpotWinner(m_JackpotPigCount);
    const bool autoPlay = m_IsAuto;
    DisplayTierWin(m_PigWin, 1, true);  // credited after the total's 0.7 s
    if (m_WonTier != net::kNoJackpotTier) m_TierValues[m_WonTier] = 0;
    ShowTierValues();
    // Bonus spins that this spin won are free spins left, which came with its total: the top tier leaves
    // auto-play as it was for them.
    if (m_BonusSpinsAwarded > 0) {
        m_IsAuto = autoPlay;
    } else if (m_JackpotPigCount == kTiers.topCount && m_FreeSpinLeft == 0 && !IsSuperFreeSpin()) {
        m_IsAuto = false;
    }
    CheckButtonStatus();
    SetJackpotEffect(false);
}

// The tiers keep their values as the popup closes: the won one is worth nothing more until the next bet sets
// them again.
void CRavudOvudidiv::OnJackPotClose() {
    m_IsJackpotWin = false;
    m_IsBigHitMission = false;
    CheckButtonStatus();
    SetJackpotEffect(true);
    m_Directions.finish(kJackpotPopup);
}

void CRavudOvudidiv::ShowJackpotWinner(int pigs) {
    HideJackpotWinner();
    if (pigs < kPayingPigs || pigs > kTiers.topCount) return;
    Node* value = pigs == kPayingPigs ? static_cast<Node*>(m_AnyPaySprite)
                                      : static_cast<Node*>(m_TierValueTexts[kTiers.topCount - pigs]);
    if (!value) return;
    const Vec2 at = m_Layout.box(format("tier%dValue", pigs).c_str()).center();
    value->setVisible(false);
    // The frame stands over the front picture's panel, whose word blinks beneath it.
    m_WinnerFrame = m_MachineLayer->addAt(Sprite::create(Path(format("winner_%d_hit_frame.png", pigs))), at,
                                          kWinnerFrame);
    m_WinnerLabel = m_BgFront->addAt(Sprite::create(Path(format("winner_%d.png", pigs))), OnFront(at));
    m_WinnerArrow =
        m_MachineLayer->addAt(Sprite::create(Path("arrow.png")),
                              at + Vec2{-m_Layout.box("tier4Value").width / 2 - 20, 0}, kPanelText + 1);
    m_WinnerShown = true;
    PlayWinner();
}

void CRavudOvudidiv::HideJackpotWinner() {
    m_WinnerShown = false;
    for (Sprite** sprite : {&m_WinnerFrame, &m_WinnerLabel, &m_WinnerArrow}) {
        if (*sprite) std::exchange(*sprite, nullptr)->removeFromParent();
    }
    if (m_AnyPaySprite) m_AnyPaySprite->setVisible(true);
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
        if (m_TierValueTexts[tier])
            m_TierValueTexts[tier]->setVisible(!(tier == 1 && m_PartyStateShown == 1));
    }
}

// The label blinks five times a second while it stands.
void CRavudOvudidiv::PlayWinner() {
    if (!m_WinnerShown || !m_WinnerLabel) return;
    m_WinnerLabel->setOpacity(255);
    after(0.2f, [this] { HideWinner(); });
}

void CRavudOvudidiv::HideWinner() {
    if (!m_WinnerShown || !m_WinnerLabel) return;
    m_WinnerLabel->setOpacity(0);
    after(0.2f, [this] { PlayWinner(); });
}

void CRavudOvudidiv::CheckJackpotParty() {
    const int state = m_IsPartyMachine ? 1 : 0;
    if (state == m_PartyStateShown) return;
    m_PartyStateShown = state;
    InitJackpotPartyUI(state);
}

// In a party the sign stands in the eight pigs' tier, and the back and the front take their party colours.
void CRavudOvudidiv::InitJackpotPartyUI(int state) {
    if (m_TierValueTexts[1]) m_TierValueTexts[1]->setVisible(state != 1);
    m_BgBack->setImage(Path(state == 1 ? "bg_back_jackpot.png" : "bg_back.png"));
    m_BgFront->setImage(Path(state == 1 ? "bg_front_jackpot.png" : "bg_front.png"));
    if (m_FrontOverlay)
        m_FrontOverlay->setImage(Path(state == 1 ? "bg_front_jackpot_01.png" : "bg_front_01.png"));
    if (state == 1) {
        if (m_PartyBlinkCount == -1) {
            m_PartyBlinkCount = 0;
            PlayJackpotParty();
        }
    } else if (m_PartySign) {
        m_PartySign->setVisible(false);
    }
}

// Three quick blinks, then the sign holds for three seconds on its other frame. The loop stops with the
// party, and the party's next start in this screen begins it again.
void CRavudOvudidiv::PlayJackpotParty() {
    if (m_PartyBlinkCount < 0 || !m_PartySign) return;
    if (!m_IsPartyMachine) {
        m_PartyBlinkCount = -1;
        return;
    }
    m_PartySign->setVisible(true);
    if (m_PartyBlinkCount == 0) m_PartySign->OnChangeFrame(m_PartyFrameFlag ? 1 : 2);
    if (++m_PartyBlinkCount >= 4) {
        m_PartyBlinkCount = 0;
        m_PartyFrameFlag = !m_PartyFrameFlag;
        after(3.0f, [this] { HideJackpotParty(); });
    } else {
        after(0.2f, [this] { HideJackpotParty(); });
    }
}

void CRavudOvudidiv::HideJackpotParty() {
    if (m_PartySign) m_PartySign->setVisible(false);
    after(0.2f, [this] { PlayJackpotParty(); });
}

}  // namespace ravudovudidiv
