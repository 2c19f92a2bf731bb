// The effect animations and their call-backs, by which some of them move the presentation on; the landing
// effects of scatters and jackpot symbols, and the sounds.
#include "titles/dudovuzirarur/machine.h"

namespace dudovuzirarur {

using namespace engine;

namespace {

enum Callback {
    kAllwinFire = 1001,
    kBonusIntroFire = 1002,
    kBonusInOut = 1003,
    kAllwinPumping = 1011,
    kOffFire = 1021,
    kWinnerOnOff = 1041,
    kJackpotSide = 1051,
};

constexpr float kEffectFrame = 0.1f;
// An effect's end that has not come by then is taken as come.
constexpr int kEffectTimeoutTicks = 300;
constexpr int kAllwinMidFrame = 8;
constexpr float kIntroLoopSeconds = 3.5f;
// The jackpot's sides stand with the bonus's lights, over the multiplier's texts of a free spin.
constexpr int kJackpotSideDepth = kIntro + 1;
// A free spin's multiplier: its fires stand over the video frame, beneath its texts, and those beneath the
// jackpot list.
constexpr int kAllwinFireDepth = kPanel;
constexpr int kAllwinTextDepth = kPanelText;
constexpr float kMoneyBgSeconds = 1.8f;
// The coins behind the counter are drawn at half size.
constexpr float kMoneyBgScale = 2;
// A free spin's multiplier flares up larger at the sides than the pairs that follow it; the right one wider.
constexpr Vec2 kAllwinFireScale{1.18f, 1.18f};
constexpr Vec2 kAllwinFireRightScale{1.19f, 1.18f};

}  // namespace

CSlotIcon* CDudovuziRarur::Effect(CSlotIcon*& slot, const std::string& folder, const std::string& name,
                                  Vec2 at, int depth) {
    RemoveEffect(slot);
    slot =
        m_MachineLayer->addAt(createBg(folder.empty() ? m_Folder : m_Folder + "/" + folder, name), at, depth);
    slot->setAnchorPoint(kAnchorCenter);
    return slot;
}

void CDudovuziRarur::PlaceSide(CSlotIcon& icon, bool right, bool turned, Vec2 scale) {
    icon.setScaleX(right && turned ? -scale.x : scale.x);
    icon.setScaleY(scale.y);
}

CSlotIcon* CDudovuziRarur::SideEffect(CSlotIcon*& slot, const std::string& name, bool right, bool turned,
                                      Vec2 scale, int depth) {
    CSlotIcon* icon = Effect(slot, "bonus", name, Box(right ? "sideRight" : "sideLeft"), depth);
    PlaceSide(*icon, right, turned, scale);
    return icon;
}

void CDudovuziRarur::RemoveEffect(CSlotIcon*& slot) {
    if (!slot) return;
    slot->StopAnimation();
    std::exchange(slot, nullptr)->removeFromParent();
}

void CDudovuziRarur::PlayOnceWithCallback(CSlotIcon& icon, int id, int midFrame) {
    const int handle = m_Directions.awaitEnd(kEffectTimeoutTicks, [this, id] { callbackBasic(id); });
    m_IconObserverLeft->startAnimationOnceCallback(
        &icon, kEffectFrame,
        [this, handle, id](int called) {
            if (called >= CSlotIconObserver::kMidFrameMark) {
                callbackBasic(id + CSlotIconObserver::kMidFrameMark);
            } else {
                m_Directions.end(handle);
            }
        },
        midFrame);
}

void CDudovuziRarur::PlaySidePair(CSlotIcon*& left, CSlotIcon*& right, const std::string& name, int id,
                                  int depth) {
    SideEffect(left, name, false, true, kSideScale, depth);
    SideEffect(right, name, true, true, kSideScale, depth);
    PlayOnceWithCallback(*left, id);
    right->StartAnimationOnce(kEffectFrame);
}

void CDudovuziRarur::callbackBasic(int id) {
    switch (id) {
        case kAllwinFire: showAllwinSideFireLoop(); break;
        case kAllwinFire + CSlotIconObserver::kMidFrameMark: showAllwinText(); break;
        case kBonusIntroFire:
            showBonusIntroFireLoop();
            after(kIntroLoopSeconds, [this] { startScatterBefore(); });
            break;
        case kBonusInOut:
            if (m_IsCongratulation) {
                after(0.5f, [this] { endScatter(); });
            } else {
                m_Directions.finish(m_IntroStep);
            }
            break;
        case kAllwinPumping:
            if (!m_PumpingIcon) break;
            for (CSlotIcon* icon :
                 {m_SideFireLeft, m_SideFireRight, m_AllwinTextLeft, m_AllwinTextRight, m_AllwinInText})
                if (icon) icon->setVisible(true);
            RemoveEffect(m_PumpingIcon);
            break;
        case kOffFire:
            clearBonusSide();
            m_Directions.finish(kBonusEndSpin);
            break;
        case kJackpotSide: showJackpotSideLoop(); break;
        default: break;
    }
}

// The winner label of the won tier and its value take turns.
void CDudovuziRarur::callbackOnOff(int id, bool on) {
    if (id != kWinnerOnOff || m_WonTier == net::kNoJackpotTier) return;
    m_WinnerTexts[m_WonTier]->setVisible(on);
    m_TierTexts[m_WonTier]->setVisible(!on);
}

void CDudovuziRarur::clearBonusSide() {
    m_IconObserverLeft->stopAnimationLoop();
    m_IconObserverRight->stopAnimationLoop();
    for (CSlotIcon** slot : {&m_SideFireLeft, &m_SideFireRight, &m_AllwinInText, &m_AllwinTextLeft,
                             &m_AllwinTextRight, &m_PumpingIcon})
        RemoveEffect(*slot);
    stopMoneyBg();
}

// Free spins: the multiplier's fires at the sides and its text over the jackpots.
void CDudovuziRarur::showAllwinSideFire() {
    if (!m_FreeSpinMode || m_AllWinsMultiplier < 2) return;
    clearBonusSide();
    const std::string name = format("%dx_fire", m_AllWinsMultiplier);
    SideEffect(m_SideFireLeft, name, false, true, kAllwinFireScale, kAllwinFireDepth);
    SideEffect(m_SideFireRight, name, true, true, kAllwinFireRightScale, kAllwinFireDepth);
    PlayOnceWithCallback(*m_SideFireLeft, kAllwinFire, kAllwinMidFrame);
    m_SideFireRight->StartAnimationOnce(kEffectFrame);
    showJackpotList(false);
}

void CDudovuziRarur::showAllwinTxt() {
    if (!m_FreeSpinMode || m_AllWinsMultiplier < 2) return;
    Effect(m_AllwinInText, "bonus", format("%dX_in_all_wins_Render", m_AllWinsMultiplier), Box("allwin"),
           kAllwinTextDepth)
        ->StartAnimationOnce(kEffectFrame);
}

void CDudovuziRarur::showAllwinSideFireLoop() {
    if (!m_FreeSpinMode || m_AllWinsMultiplier < 2) return;
    const std::string name = format("%dx_fire_loop", m_AllWinsMultiplier);
    SideEffect(m_SideFireLeft, name, false, true, kSideScale, kAllwinFireDepth)
        ->StartIncreaseAnimation(kEffectFrame);
    SideEffect(m_SideFireRight, name, true, true, kSideScale, kAllwinFireDepth)
        ->StartIncreaseAnimation(kEffectFrame);
}

void CDudovuziRarur::showAllwinText() {
    if (!m_FreeSpinMode || m_AllWinsMultiplier < 2) return;
    const std::string name = format("%dx_text", m_AllWinsMultiplier);
    Effect(m_AllwinTextLeft, "bonus", name, Box("allwinLeft"), kAllwinTextDepth)
        ->StartAnimationOnce(kEffectFrame);
    Effect(m_AllwinTextRight, "bonus", name, Box("allwinRight"), kAllwinTextDepth)
        ->StartAnimationOnce(kEffectFrame);
}

void CDudovuziRarur::showAllwinPumping() {
    if (!m_FreeSpinMode || m_AllWinsMultiplier < 2) return;
    playSoundFreeSpinPumping();
    for (CSlotIcon* icon :
         {m_SideFireLeft, m_SideFireRight, m_AllwinTextLeft, m_AllwinTextRight, m_AllwinInText})
        if (icon) icon->setVisible(false);
    Effect(m_PumpingIcon, "bonus", format("%dX_pumping_Render", m_AllWinsMultiplier), Box("allwin"),
           kSideEffects);
    PlayOnceWithCallback(*m_PumpingIcon, kAllwinPumping);
}

void CDudovuziRarur::showJackpotSideStart() {
    if (!m_IsJackpotWin) return;
    m_VideoBonus->setVisible(true);
    SideEffect(m_SideFireLeft, "Jackpot_L_Render", false, true, kJackpotSideScale, kJackpotSideDepth);
    SideEffect(m_SideFireRight, "Jackpot_R_Render", true, false, kJackpotSideScale, kJackpotSideDepth);
    PlayOnceWithCallback(*m_SideFireLeft, kJackpotSide);
    m_SideFireRight->StartAnimationOnce(kEffectFrame);
}

void CDudovuziRarur::showJackpotSideLoop() {
    if (!m_IsJackpotWin) return;
    SideEffect(m_SideFireLeft, "Jackpot_loop_Render", false, true, kJackpotLoopScale, kJackpotSideDepth)
        ->StartIncreaseAnimation(kEffectFrame);
    SideEffect(m_SideFireRight, "Jackpot_loop_Render", true, true, kJackpotLoopScale, kJackpotSideDepth)
        ->StartIncreaseAnimation(kEffectFrame);
}

void CDudovuziRarur::playMoneyBg() {
    CSlotIcon* coins = Effect(m_MoneyBg, "", "payout_mobile", Box("moneyBg"), kMoneyBackground);
    coins->setScale(kMoneyBgScale);
    coins->StartAnimationOnce();
    after(kMoneyBgSeconds, [this] { stopMoneyBg(); });
    after(0.1f, [this] { playSoundCoinPumping(); });
}

void CDudovuziRarur::stopMoneyBg() { RemoveEffect(m_MoneyBg); }

// A column's scatters and jackpot symbols greet their landing on the first three columns, and on the last
// two only when enough came before.
void CDudovuziRarur::enableScatterEffect(int column, int count) {
    if (!GreetsLanding(column, count)) return;
    m_Reels->stopOnIdxScatterSymbol(column);
    playSoundAppearScatter();
}

void CDudovuziRarur::enableJackpotEffect(int column, int count) {
    if (!GreetsLanding(column, count)) return;
    m_Reels->stopOnIdxJackpotSymbol(column);
    playSoundAppearJackpot();
}

// The last two columns greet a landing only when enough of the symbol came before.
bool CDudovuziRarur::GreetsLanding(int column, int count) {
    return !((column == 3 && count < 2) || (column == 4 && count < 3));
}

void CDudovuziRarur::playSound(const char* name) { PlayInstanceSound(name); }

void CDudovuziRarur::stopSoundHitPayline() {
    if (m_HitPaylineSoundId != CSoundBase::kNoSound)
        core::sound().StopInstanceSound(std::exchange(m_HitPaylineSoundId, CSoundBase::kNoSound));
}

void CDudovuziRarur::playSoundCoinPumping() {
    if (m_CoinPumpingSoundId != CSoundBase::kNoSound) core::sound().StopInstanceSound(m_CoinPumpingSoundId);
    m_CoinPumpingSoundId = PlayInstanceSound("snd_hit_2x_payout.mp3");
}

void CDudovuziRarur::playSoundBonusVoc(int spins, bool extra) {
    if (spins >= 15) return extra ? playSoundVoc5s_15e() : playSoundVoc5s_15s();
    if (spins >= 10) return extra ? playSoundVoc4s_10e() : playSoundVoc4s_10s();
    extra ? playSoundVoc3s_5e() : playSoundVoc3s_5s();
}

void CDudovuziRarur::playSoundAllwinMultiAppear() {
    static constexpr const char* kVoices[]{"voc_bonus_double.mp3", "voc_bonus_triple.mp3",
                                           "voc_bonus_quadruple.mp3"};
    if (m_AllWinsMultiplier >= 2 && m_AllWinsMultiplier <= 4) playSound(kVoices[m_AllWinsMultiplier - 2]);
}

void CDudovuziRarur::playSoundJackpotVoc(int count) {
    if (count >= kTiers.lowestCount() && count <= kTiers.topCount)
        PlayInstanceSound(format("snd_voc_%d_jackpot.mp3", count));
}

void CDudovuziRarur::playSoundJackpotMulti() {
    static constexpr const char* kVoices[]{"snd_voc_jackpot_double.mp3", "snd_voc_jackpot_triple.mp3",
                                           "snd_voc_jackpot_quadruple.mp3"};
    if (m_FreeSpinMode && m_AllWinsMultiplier >= 2 && m_AllWinsMultiplier <= 4)
        playSound(kVoices[m_AllWinsMultiplier - 2]);
}

}  // namespace dudovuzirarur
