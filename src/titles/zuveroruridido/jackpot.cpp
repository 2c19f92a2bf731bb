// The three tiers: their amounts at the bet on both screens, the party's banner, and a won jackpot's claim,
// popup and banners. The tiers are the framework's first three, the top one first.
#include "titles/zuveroruridido/machine.h"

#include "core/misc_func.h"
#include "core/notification_center.h"

namespace zuveroruridido {

using namespace engine;

namespace {

constexpr float kQuietMusic = 0.1f;
constexpr float kFullMusic = 1.0f;
constexpr int kPartyIndex = 1;  // the tier that a party's four diamonds win as the top one
constexpr float kBannerScroll = 1.5f;
constexpr float kPartyFade = 0.5f;
constexpr float kPartyCycle = 1.7f;
constexpr float kBlink = 0.3f;
constexpr Money kTotalBetsOfTopTier = kTierLineBets[0] / std::ssize(kLines);

}  // namespace

std::array<Money, kTierCount> CZuveroRuridido::TierAmounts() const {
    std::array<Money, kTierCount> amounts{};
    for (int index = 0; index < kTierCount; ++index)
        amounts[index] = m_LineBet * kTierLineBets[index] + m_TierShares[index];
    return amounts;
}

// The labels of the screen on show: the bonus screen's from the moment it replaces the normal one.
void CZuveroRuridido::ShowTierLabels() {
    const bool bonus = m_BonusFrame && m_BonusFrame->isVisible();
    for (int index = 0; index < kTierCount; ++index) {
        const bool party = index == kPartyIndex && m_IsPartyMachine;
        m_TierLabels[index]->setVisible(!bonus && !party);
        m_BonusTierLabels[index]->setVisible(bonus && !party);
    }
    // The winner banner stands where the won tier's amount was, until the popup closes.
    if (m_WinnerBanner) {
        m_TierLabels[m_WinnerIndex]->setVisible(false);
        m_BonusTierLabels[m_WinnerIndex]->setVisible(false);
    }
}

CVMMoneyObject* CZuveroRuridido::TierLabel(int index) const {
    return (m_JackpotDiamondMultiple > 1 ? m_BonusTierLabels : m_TierLabels)[index];
}

// Below the top bet level a line bet that is none of the level's steps shares in no tier: each amount is its
// fixed part alone, and the share it shows is none.
int CZuveroRuridido::SetJackpotValue() {
    int fifths = CSlotBaseExt25r40::SetJackpotValue();
    if (IsOffTheBetSteps()) {
        m_TierShares.fill(0);
        fifths = 0;
    }
    setMultiJackPotValue();
    StoreBetStepJackpots(static_cast<int>(kTotalBetsOfTopTier));
    return fifths;
}

void CZuveroRuridido::setMultiJackPotValue() {
    if (!m_TierLabels[0]) return;
    const auto amounts = TierAmounts();
    for (int index = 0; index < kTierCount; ++index)
        ShowAmount(*m_TierLabels[index], amounts[index], format("tier%d", kTopTier - index), kTierRise,
                   isRightAligned(index));
    updateMultiJackpot();
}

// The free-spin screen shows the tiers times the round's diamond.
void CZuveroRuridido::updateMultiJackpot() {
    if (!m_TierLabels[0]) return;
    const auto amounts = TierAmounts();
    for (int index = 0; index < kTierCount; ++index) {
        const std::string place = format("tier%d", kTopTier - index);
        ShowAmount(*m_TierLabels[index], amounts[index], place, kTierRise, isRightAligned(index));
        ShowAmount(*m_BonusTierLabels[index], amounts[index] * m_DiamondMultiple, place, kTierRise,
                   isRightAligned(index));
    }
    ShowTierLabels();
    if (m_IsPartyMachine) {
        if (!m_PartyBanner) createJackpotPartyEffect();
        m_PartyBanner->setVisible(true);
    } else {
        removeJackpotPartyEffect();
    }
}

// Two pictures in turn, each faded in and scrolled across the middle tier's place: the pair stands with its
// right end in view and moves right until its left end is.
void CZuveroRuridido::createJackpotPartyEffect() {
    removeJackpotPartyEffect();
    m_PartyNextPicture = false;
    const Rect place = m_Layout.box("tier4");
    auto* view = m_MachineLayer->addAt(ClipRectNode::create({0, 0, place.width, place.height}),
                                       place.origin(), kBanner + 2);
    m_PartyBanner = view;
    for (int piece = 0; piece < 2; ++piece) {
        auto* sprite = view->addChild(Sprite::create(Path("effect/jackpotparty_00.png")));
        sprite->setAnchorPoint({0, 0});
    }
    scrollJackpotPartyEffect();
}

void CZuveroRuridido::scrollJackpotPartyEffect() {
    if (!m_PartyBanner) return;
    const float view = m_Layout.box("tier4").width;
    for (int piece = 0; const auto& child : m_PartyBanner->children()) {
        auto* sprite = static_cast<Sprite*>(child.get());
        const float width = sprite->contentSize().width;
        const float hidden = std::max(2 * width - view, 0.0f);  // of the pair, left of the view
        sprite->stopAllActions();
        sprite->setPosition({piece++ * width - hidden, 0});
        sprite->runAction(
            sequence(fadeOut(kPartyFade), fadeIn(kPartyFade), moveBy(kBannerScroll, {hidden, 0})));
    }
    m_PartyBanner->runAction(
        sequence(delay(2 * kPartyFade + kPartyCycle), call([this] { changeJackpotPartyEffect(); })));
}

void CZuveroRuridido::changeJackpotPartyEffect() {
    if (!m_PartyBanner || !m_IsPartyMachine) return;
    m_PartyNextPicture = !m_PartyNextPicture;
    const std::string picture = Path(format("effect/jackpotparty_0%d.png", m_PartyNextPicture ? 1 : 0));
    for (const auto& child : m_PartyBanner->children()) static_cast<Sprite*>(child.get())->setImage(picture);
    scrollJackpotPartyEffect();
}

void CZuveroRuridido::removeJackpotPartyEffect() {
    if (!m_PartyBanner) return;
    stopAndRemove(m_PartyBanner);
    for (const char* picture : {"effect/jackpotparty_00.png", "effect/jackpotparty_01.png"})
        SpriteFrameCache::instance().removeFrame(Path(picture));
    TextureCache::instance().purge();
}

// Claimed and captured as the spin is scored: the won tier's pool times the diamond, with My Pot for the top
// tier. The party that its top jackpot ends goes on until the jackpot's show. One tier is all a spin can win
// here, so this is the pool of every winning line: the strips put at most one jackpot diamond in each of the
// first three reels' windows, and no two lines share their first three cells.
void CZuveroRuridido::ClaimJackpot() {
    constexpr bool kPartyEndsLater = true;
    const int index = tierIndex(m_JackpotTier);
    const Money tier = m_MultiJackpot[index];
    const Money pool = m_TierShares[index];
    const slot::WonJackpot won = CaptureJackpot(index, m_JackpotDiamondMultiple, kPartyEndsLater);
    m_JackpotPoolWin = won.share + won.myPot;
    // The diamond multiplies what the player wins of the pool, not what the tier gives up: that is its pool
    // once, which a share of at most the whole tier never takes below nothing.
    if (m_MultiJackpot[index] != tier) m_MultiJackpot[index] = tier - pool * slot::kTierScale;
}

// As the jackpot's popup comes: the claim went out with the score, and a party's top jackpot ends the party
// now.
void CZuveroRuridido::ProcessJackpotWin() {
    ClaimJackpot();
    EndUsedParty();
}

// The popup shows what the spin paid for the tier: its fixed part and its pool, each times the diamond. The
// balance takes it with the rest of the spin's win, 0.7 s after the popup has closed.
void CZuveroRuridido::DisplayJackpotWin() {
    core::sound().SetBackGroundVolume(kQuietMusic);
    PlayInstanceSound("snd_popup_jackpot.mp3");
    if (m_JackpotTier != kTopTier) {
        SendSpinathonBigwinInfo((m_SpinWin + m_JackpotPoolWin) / m_LineBet);  // the tier's pool counts too
        core::post("USER_SPINATHON_GET_STAR");
    }
    createJackpotWinner();
    createJackpotWinnerEffect();
    DisplayTierWin(m_JackpotWin, m_JackpotDiamondMultiple, /*creditLater*/ true);
    updateMultiJackpot();
    StopReel();
}

void CZuveroRuridido::createJackpotWinner() {
    stopAndRemove(m_WinnerBanner);
    const int index = tierIndex(m_JackpotTier);
    TierLabel(index)->setVisible(false);
    m_WinnerIndex = index;
    const Rect place = m_Layout.box(format("tier%d", m_JackpotTier));
    auto* view = m_MachineLayer->addAt(ClipRectNode::create({0, 0, place.width, place.height}),
                                       place.origin(), kBanner + 2);
    m_WinnerBanner = view;
    for (int piece = 0; piece < 2; ++piece) {
        auto* sprite = view->addChild(Sprite::create(Path("effect/winner_3.png")));
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition({piece * place.width, 0});
        sprite->runAction(sequence(fadeIn(kBlink), fadeOut(kBlink), fadeIn(kBlink)));
    }
    // Once for the pair, as both have blinked: neither's last fade is cut short.
    view->runAction(sequence(delay(3 * kBlink), call([this] { scrollJackpotWinner(); })));
}

void CZuveroRuridido::scrollJackpotWinner() {
    if (!m_WinnerBanner) return;
    const float width = m_Layout.box(format("tier%d", m_JackpotTier)).width;
    for (const auto& sprite : m_WinnerBanner->children())
        sprite->runAction(moveBy(kBannerScroll, {-width, 0}));
}

void CZuveroRuridido::createJackpotWinnerEffect() {
    stopAndRemove(m_HitImage);
    if (m_JackpotTier < kLowestTier) return;
    const char* size = m_JackpotTier == kTopTier ? "big" : "small";
    const std::string picture = m_JackpotDiamondMultiple != 1
                                    ? format("effect/jackpot_%dx_%s_hit.png", m_JackpotDiamondMultiple, size)
                                    : format("effect/jackpot_%s_hit.png", size);
    m_HitImage = m_MachineLayer->addAt(Sprite::create(Path(picture)), Box(format("tier%d", m_JackpotTier)),
                                       kBanner + 3);
    playJackpotWinnerEffect();
}

void CZuveroRuridido::playJackpotWinnerEffect() {
    if (!m_HitImage) return;
    m_HitImage->runAction(sequence(fadeIn(kBlink), delay(kBlink), fadeOut(kBlink), fadeIn(kBlink),
                                   delay(kBlink), fadeOut(kBlink)));
}

// The presentation's steps go on by themselves once the popup has closed. The won tier shows its fixed part
// alone until the next spin's charge works the pools out again.
void CZuveroRuridido::OnJackPotClose() {
    m_IsJackpotWin = m_IsBigHitMission = false;
    m_JackpotWinnable = 0;
    core::sound().SetBackGroundVolume(kFullMusic);
    CheckButtonStatus();
    stopAndRemove(m_HitImage);
    stopAndRemove(m_WinnerBanner);
    for (const char* picture :
         {"effect/jackpot_2x_big_hit.png", "effect/jackpot_2x_small_hit.png", "effect/jackpot_big_hit.png",
          "effect/jackpot_small_hit.png", "effect/winner_3.png"})
        SpriteFrameCache::instance().removeFrame(Path(picture));
    TextureCache::instance().purge();
    // The won tier's amount comes back on the screen on show: after a 2x diamond's jackpot in normal play,
    // the normal screen's, not the free spins' over it.
    updateMultiJackpot();
    if (m_FreeSpinMode || IsSuperFreeSpin()) m_IsAuto = true;
}

}  // namespace zuveroruridido
