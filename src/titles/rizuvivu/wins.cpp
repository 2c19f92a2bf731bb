// What goes with the count of a win: titles, coins and sounds.
#include "titles/rizuvivu/machine.h"

namespace rizuvivu {

using namespace engine;

namespace {

constexpr int kTicksPerWinSound = 3;
constexpr float kCoinScale = 1.4286f;
constexpr float kCoinFrame = 0.05f;
constexpr float kCoinWelling = 1;

Ref<CObjectSlot> makeCoinFountain(const std::string& folder, const char* sheet, bool mirrored, bool loops) {
    auto coins = CObjectSlot::create(folder, sheet);
    // A negative x scale flips the fountain left to right, while its height stays upright.
    coins->setScale(mirrored ? -kCoinScale : kCoinScale, kCoinScale);
    coins->StartAnimation(loops, kCoinFrame);
    return coins;
}

}  // namespace

// The symbols that greeted their reel's rest are stilled before the base class shows the payout.
// When both flags are set, the jackpot's title wins and the big win's isn't played.
void CRizuvivuDere::ShowPayoutResult() {
    ClearScatterEffect();
    ClearBonusSymbolEffect();
    CSlotBaseStaged::ShowPayoutResult();
    if (m_IsJackpotWin) {
        playTitleJackPot();
    } else if (m_IsBigHitMission) {
        playTitleBigWin();
    }
}

// The won tier's title over the marquee, its sign blinking where its counter stood.
void CRizuvivuDere::playTitleJackPot() {
    m_CoveredTier = m_Won.tier;
    BlinkWinner(m_Marquee->playTitleJackPot(m_Won.tier));
    PlayBackgroundMusic("bigwin.mp3");
}

void CRizuvivuDere::playTitleBigWin() {
    m_Marquee->playTitleBigWin();
    PlayBackgroundMusic("bigwin.mp3");
}

// Only a jackpot's count has fountains. The left one is added first and the mirrored right one
// second, an order that playCoin2 relies on.
void CRizuvivuDere::OnCountStarted() {
    if (!m_IsJackpotWin) return;
    const Rect between = m_Layout.box("coinFountains");
    m_Coins->addAt(makeCoinFountain(m_Folder, "SWC_coin_01", false, false), {between.x, between.center().y});
    m_Coins->addAt(makeCoinFountain(m_Folder, "SWC_coin_01", true, false),
                   {between.maxX(), between.center().y});
    scheduleOnce(&CRizuvivuDere::playCoin2, kCoinWelling);
}

void CRizuvivuDere::playCoin2() {
    // The positions are copied first, because removing the children empties the list they are read
    // from. Index 0 is the left fountain and index 1 the right, so odd ones are mirrored again.
    std::vector<Vec2> places;
    for (const Ref<Node>& coins : m_Coins->children()) places.push_back(coins->position());
    m_Coins->removeAllChildren();
    for (std::size_t i = 0; i < places.size(); ++i)
        m_Coins->addAt(makeCoinFountain(m_Folder, "SWC_coin_02", i % 2 == 1, true), places[i]);
}

// The tick runs 1, 2, 3 and back to 1, as 3 % 3 + 1 is 1, and the sound falls on 3. It isn't reset
// between counts: one that ends on 2 lets the next sound on its second tick.
void CRizuvivuDere::OnCountTick() {
    if (m_WinSoundTick == kTicksPerWinSound) PlayInstanceSound("win.mp3");
    m_WinSoundTick = m_WinSoundTick % kTicksPerWinSound + 1;
}

void CRizuvivuDere::OnCountEnded() {
    // A count may end before the coins have welled up for their second, so the pending change to
    // pouring coins is cancelled too.
    unschedule(&CRizuvivuDere::playCoin2);
    m_Coins->removeAllChildren();
    DisplayWinMoneyBG("payout_eff", [this] { hideWinCoin(); });
}

void CRizuvivuDere::shareTierJackPot(Money amount, int tier, int) { shareRizuvivuDereJackpot(amount, tier); }

void CRizuvivuDere::shareRizuvivuDereJackpot(Money amount, int kind) { OpenTierJackpot(amount, kind); }

void CRizuvivuDere::OnJackPotClose() {
    m_IsJackpotWin = m_IsBigHitMission = false;
    CheckButtonStatus();
}

void CRizuvivuDere::ShareBigHitWithSound(Money win) {
    SoundBigWin();
    CSlotBaseStaged::ShareBigHitWithSound(win);
}

void CRizuvivuDere::SoundBigWin() {
    PlayInstanceSound("bigwin2.mp3");
    PlayInstanceSound("bigwin_old.mp3");
}

void CRizuvivuDere::ClearResult() {
    CSlotBaseStaged::ClearResult();
    // Each stop acts only on its own title and leaves the marquee showing nothing, so stopShow
    // runs at most once here. The last check catches lights and banners, which aren't win titles.
    stopTitleJackPot();
    stopTitleBigWin();
    if (m_Marquee->showing() != Marquee::Show::Nothing) stopShow();
}

// A win's title stays on through the bonus's symbols and its intro, the won tier's sign blinking, until the
// first bonus spin takes it down.
void CRizuvivuDere::ClearResultForBonus() {
    if (!m_Marquee->showsWinTitle()) return ClearResult();
    ClearHits();
}

void CRizuvivuDere::stopTitleJackPot() {
    if (m_Marquee->showing() == Marquee::Show::Jackpot) stopShow();
}

void CRizuvivuDere::stopTitleBigWin() {
    if (m_Marquee->showing() == Marquee::Show::BigWin) stopShow();
}

// The usual panels come back, and the music of the state of play.
void CRizuvivuDere::stopShow() {
    // The marquee goes first, since HoldsPartyBanner stays true while it shows a big win. The
    // music is then stopped in either state, but only free spins start a track of their own again.
    m_Marquee->stopShow();
    checkJacpotPartyText();
    core::sound().StopAndUnloadBackGroundMusic();
    if (m_FreeSpinMode) PlayBackgroundMusic("bonus_BGM.mp3");
}

}  // namespace rizuvivu
