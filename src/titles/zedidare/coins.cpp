// Gold coins: their landing sounds, the rung of the ladder on the top panel that they reach, and the count of
// their award into the win, which goes on under a popup.
#include "titles/zedidare/machine.h"

#include "engine/sprite_frame.h"

namespace zedidare {

using namespace engine;

namespace {

// The ladder's rungs for one to ten coins, from the panel's left: their widths, and how high above the panel
// the hit effect stands and how large.
constexpr std::array kRungWidths{60, 60, 60, 60, 70, 74, 78, 84, 98, 123};
constexpr std::array kHitHeights{85, 85, 85, 85, 115, 122, 130, 136, 146, 150};
constexpr std::array kHitScales{0.5f, 0.5f, 0.5f, 0.5f, 0.58f, 0.64f, 0.7f, 0.76f, 0.86f, 1.0f};
constexpr int kRungStart = 5;
constexpr int kRungGap = 3;
constexpr int kFirstRungCentre = 35;
constexpr int kAppearId = 1;
constexpr int kHitId = 33;
constexpr int kHitFirstFrames = 12;
constexpr float kFrameTime = 0.1f;
constexpr float kCountDelay = 1.0f;
constexpr float kLastSoundDelay = 0.5f;
constexpr float kEndClipSeconds = 1.0f;
constexpr float kCounterGrowth = 0.0005f;
constexpr int kTickEvery = 7;
constexpr float kClipScale = 2;
constexpr float kClipY = 140;

int rungLeft(int coins) {
    int x = kRungStart;
    for (int k = 1; k < coins; ++k) x += kRungWidths[k - 1] + kRungGap;
    return x;
}

int rungCentre(int coins) {
    int x = kFirstRungCentre;
    for (int k = 1; k < coins; ++k) x += kRungWidths[k - 1] / 2 + kRungWidths[k] / 2 + kRungGap;
    return x;
}

}  // namespace

// Free spins ring no coins.
int CZediDare::Scatter_CountFunc(int reels) {
    FixedIconPasteToPlayLines();
    const int count = payRowCoins(m_IndividualReelWindow, reels);
    if (count > 0 && !m_FreeSpinMode) EnableScatterEffect(reels - 1, count);
    return count;
}

// A coin rings on the first three columns, on the fourth after another, and on the fifth after four.
void CZediDare::EnableScatterEffect(int reel, int count) {
    const bool rings = reel < 3 || (reel == 3 && count >= 2) || (reel == 4 && count >= 4);
    if (!rings || payRowCount(m_IndividualReelWindow, Coin, reel) == 0) return;
    core::sound().StopInstanceSound(m_ScatterSoundId);
    m_ScatterSoundId = PlayInstanceSound("scatter.mp3");
}

void CZediDare::ZediDare_CountFunc() {
    m_ZediDareCount = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        if (m_ReelStopCount[reel] > 0) m_ZediDareCount += payRowCount(m_IndividualReelWindow, Coin, reel);
    }
}

// Once the columns rest, the rung of the coins' count lights; outside free spins from five coins on.
void CZediDare::ZediDareAppearCountFocus() {
    if (!m_SpinEnded || m_ZediDareCount == m_ZediDareShownCount) return;
    ZediDareAppearHide();
    const int coins = m_ZediDareShownCount = std::min<int>(m_ZediDareCount, kRungWidths.size());
    if (!m_FreeSpinMode && coins < kPayingCoins) return;
    if (m_IsPartyMachine && coins == kPartyJackpotCoins)
        m_NormalText->setImage(Path("bonus/normal_text_party.png"));
    m_ZediDareAppearEffect = createZediDareAppearEffect(coins);
    m_ZediDareAppearEffect->StartIncreaseAnimation(kFrameTime);
    if (coins >= kJackpotCoins) return;
    createCoinHitEffect();
    showCoinHitEffect(coins);
}

CSlotIcon* CZediDare::createZediDareAppearEffect(int coins) {
    const auto appear =
        CSlotIcon::create(m_BonusFolder, format("hit_%dcoin", coins >= kPayingCoins ? coins : 1), kAppearId);
    appear->setAnchorPoint(kAnchorBottomLeft);
    return m_MachineLayer->addAt(appear, PanelPoint({static_cast<float>(rungLeft(coins)), 0}), kPanel);
}

void CZediDare::createCoinHitEffect() {
    const auto effect = CSlotIconTwoAni::create(m_BonusFolder, "hit_01", "hit_02", kHitFirstFrames, kHitId);
    effect->setAnchorPoint({0.5f, 0.5f});
    m_CoinHitEffect = m_MachineLayer->addChild(effect, kPanel);
}

void CZediDare::showCoinHitEffect(int coins) {
    if (m_CoinHitEffect && coins >= 1 && coins <= kJackpotCoins) {
        const float scale = kClipScale * kHitScales[coins - 1];
        m_CoinHitEffect->setScale(scale);
        // The panel's upper edge meets the top bar, which would hide a burst reaching over it.
        const float highest =
            m_Layout.box("topPanel").height - m_CoinHitEffect->contentSize().height * scale / 2;
        const Vec2 at{static_cast<float>(rungCentre(coins)),
                      std::min(static_cast<float>(kHitHeights[coins - 1]), highest)};
        m_CoinHitEffect->setPosition(PanelPoint(at));
        m_CoinHitEffect->StartIncreaseAnimation(kFrameTime);
    }
    PlayInstanceSound("screenCoinEffect.mp3");
}

// Our art keeps the hit's two sheets with the bonus's pictures.
void CZediDare::removeCoinHitEffect() {
    if (m_CoinHitEffect) m_CoinHitEffect->removeFromParent();
    m_CoinHitEffect = nullptr;
    for (const char* sheet : {"hit_01", "hit_02"}) removeCache(m_BonusFolder, sheet);
}

// A sheet's frames leave the cache with the textures that nothing uses any more.
void CZediDare::removeCache(const std::string& folder, const std::string& name) {
    engine::SpriteFrameCache::instance().removeSheet(format("%s/%s.plist", folder.c_str(), name.c_str()));
    CMiscFunc::PurgeMemoryLite();
}

void CZediDare::ZediDareAppearReset() {
    m_ZediDareShownCount = m_ZediDareCount = m_CoinAwardCount = 0;
    ZediDareAppearHide();
}

void CZediDare::clean_DisplayReel2() {
    for (const Ref<Node>& child : m_IconLayer2->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) {
            icon->StopAnimation();
            icon->stopAllActions();
            icon->setVisible(false);
        }
    }
}

void CZediDare::ZediDareAppearHide() {
    if (m_ZediDareAppearEffect) m_ZediDareAppearEffect->removeFromParent();
    m_ZediDareAppearEffect = nullptr;
    removeCoinHitEffect();
}

// The coins light up, the counter drops to what the lines paid without their multipliers, and the award
// counts in. The win itself was captured when the spin was scored.
void CZediDare::DisplayAddCoin() {
    m_IndividualReels->StopReelByLabel();
    LightCoins();
    m_Steps.timed(kCountDelay, [this] { AddCoinEffect(); })
        .until([this] { return !m_AddTakeRunning; })
        .runsOn();
    m_Steps
        .then([this] {
            m_IndividualReels->StopReelByLabel();
            CalculateTotalPayout();
        })
        .runsOn();
}

void CZediDare::LightCoins() {
    m_HitList.clear();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = kFirstPayRow; row <= kLastPayRow; ++row) {
            if (m_Window[reel][row] == Coin) pushBackInHitArray(reel, row);
        }
    }
    m_IndividualReels->LastDisplayReel();
}

void CZediDare::AddCoinEffect() {
    if (m_ShownPayout == 0) DisplayZeroPayout();
    m_AddTakeRemain = m_CoinAward;
    calCoinDesc();
    m_AddTakeRunning = true;
    showAddTakeEffectClip();
    if (!m_FreeSpinMode) PlayBackgroundMusic("addWinCoinUp.mp3");
    m_AddCoinSoundCountdown = 0;
}

void CZediDare::DisplayZeroPayout() {
    m_WinCounter->setScale(1);
    m_WinCounter->MakeMoneySprite(0);
    m_WinCounter->setVisible(true);
}

void CZediDare::calCoinDesc() { m_AddTakeStep = countUpStep(m_AddTakeRemain, TotalBet()); }

void CZediDare::onAddTakeMoneyEnterFrame() {
    if (m_AddTakeRunning) IncreaseAddTakeMoney();
}

void CZediDare::IncreaseAddTakeMoney() {
    if (m_AddTakeRemain > 0) {
        const Money step = std::min(m_AddTakeRemain, m_AddTakeStep);
        m_AddTakeRemain -= step;
        m_ShownPayout += step;
        DisplayWinMoney(m_ShownPayout);
        m_WinCounter->setScale(m_WinCounter->scale() + kCounterGrowth);
        AddCoinEffectSoundOnce();
    }
    if (m_AddTakeRemain > 0) return;
    core::sound().StopInstanceSound(std::exchange(m_AddCoinSoundId, CSoundBase::kNoSound));
    m_AddCoinSoundCountdown = 0;
    AddCoinEffectSoundOnce();
    after(kLastSoundDelay, [this] { playSoundAllWinCoinLast(); });
    hideAddTakeEffectClip();
    showAddTakeEffectEndClip();
    after(kEndClipSeconds, [this] { hideAddTakeEffectEndClip(); });
    m_AddTakeRunning = false;
}

void CZediDare::AddCoinEffectSoundOnce() {
    if (m_AddCoinSoundCountdown-- > 0) return;
    m_AddCoinSoundId = PlayInstanceSound("addWinCoinOnce.mp3");
    m_AddCoinSoundCountdown = kTickEvery;
}

// The count's music goes for good, so that switching the music on again does not bring it back.
void CZediDare::playSoundAllWinCoinLast() {
    if (!m_FreeSpinMode) core::sound().StopAndUnloadBackGroundMusic();
    PlayInstanceSound("addWinCoinLast.mp3");
}

// Both stand over the reels' middle and the digits, beneath the pot, made hidden as they are first shown, and
// go when they are hidden.
CSlotIcon* CZediDare::CreateCountClip(const char* name) {
    const auto made = CSlotIcon::create(m_BonusFolder, name, 0);
    made->setAnchorPoint({0.5f, 0.5f});
    made->setScale(kClipScale);
    made->setVisible(false);
    return m_MachineLayer->addAt(made, {slot::kScreen.width / 2, kClipY}, kCoinAwardClips);
}

void CZediDare::HideCountClip(CSlotIcon*& clip, const char* name) {
    if (!clip) return;
    clip->StopAnimation();
    clip->stopAllActions();
    clip->setVisible(false);
    std::exchange(clip, nullptr)->removeFromParent();
    removeCache(m_BonusFolder, name);
}

void CZediDare::createAddTakeEffectClip() { m_AddTakeEffectClip = CreateCountClip("payout_effect_count"); }
void CZediDare::createAddTakeEffectEndClip() { m_AddTakeEffectEndClip = CreateCountClip("payout_effect"); }

void CZediDare::showAddTakeEffectClip() {
    if (!m_AddTakeEffectClip) createAddTakeEffectClip();
    m_AddTakeEffectClip->setVisible(true);
    m_AddTakeEffectClip->StartIncreaseAnimation(kFrameTime);
}

void CZediDare::showAddTakeEffectEndClip() {
    if (!m_AddTakeEffectEndClip) createAddTakeEffectEndClip();
    m_AddTakeEffectEndClip->setVisible(true);
    m_AddTakeEffectEndClip->StartAnimationOnce();
}

void CZediDare::hideAddTakeEffectClip() { HideCountClip(m_AddTakeEffectClip, "payout_effect_count"); }
void CZediDare::hideAddTakeEffectEndClip() { HideCountClip(m_AddTakeEffectEndClip, "payout_effect"); }

}  // namespace zedidare
