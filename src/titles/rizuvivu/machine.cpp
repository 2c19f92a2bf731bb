#include "titles/rizuvivu/machine.h"

#include "core/random.h"
#include "slot/utils.h"
#include "titles/rizuvivu/pages.h"

namespace rizuvivu {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Bonus, "icon_rizuvivuderes_bonus"},    {Seven, "icon_rizuvivuderes_7"},
    {Bell, "icon_rizuvivuderes_bell"},      {TripleBar, "icon_rizuvivuderes_bar3"},
    {DoubleBar, "icon_rizuvivuderes_bar2"}, {Bar, "icon_rizuvivuderes_bar1"},
    {Grape, "icon_rizuvivuderes_grape"},    {Watermelon, "icon_rizuvivuderes_watermelon"},
    {Cherry, "icon_rizuvivuderes_cherry"},  {Wild, "icon_rizuvivuderes_wild"},
    {Star1, "icon_rizuvivuderes_jackpot1"}, {Star2, "icon_rizuvivuderes_jackpot2"},
    {Star3, "icon_rizuvivuderes_jackpot3"},
};

constexpr std::array kReelTunes{"sound/reel_BGM.mp3", "sound/reel_BGM2.mp3", "sound/reel_BGM3.mp3"};

// By reel: from how many so far a symbol that lands there is greeted, since only then can it still pay.
constexpr std::array kGreetedScatters{1, 1, 2, 2, 3};
constexpr std::array kGreetedPoints{1, 1, 1, 2, 3};

constexpr int kLastReel = 4;
constexpr Vec2 kReelEffectOnMenu{703, 81};  // its lower left corner
constexpr float kReelEffectBlink = 0.1f;
constexpr int kDimmed = 50;
constexpr float kSpinNumberDelay = 50.0f / kFramesPerSecond;

// The last reel's bounce plays out after the result is scored, all but its top at 6 px.
constexpr slot::MachineData kMachine = [] {
    slot::MachineData data = CSlotBaseStaged::withFamily({
        .strips = kStrips,
        .symbols = kSymbols,
        .pays = &kPays,
        .lineRules = kLineRules,
        .moduli = kModuli,
        .partyCut = slot::PartyCut::TwoJackpotsInThree,
        .prizes = kPrizes,
        .bonusSpins = kBonusSpins,
        // The bets' digits stand 13 below their entry's middle.
        .style = {.betList = {.textOffset = {0, -13},
                              .normalColor = {166, 166, 166},
                              .selectedColor = {255, 255, 255}}},
    });
    data.motion.bouncesAfterSpin = true;
    data.motion.lastReelFlattens = slot::kShortBounce.back();
    return data;
}();

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 69,
        .create = slot::sceneOf<CRizuvivuDere>,
        .machine = kMachine,
        .preload = {"bg_paytable.png"},
        .payPages = &kPayPages,
        .jackpotStyle = jackpotLook,
        .quirks = {.silentSpin = true},
    });
    return kTitle;
}

void CRizuvivuDere::init() {
    CSlotBaseStaged::init();
    // Asked for as the machine is built, it comes a frame after its 0.2 s, in the same frame as the room's
    // own question for a bet and after it: the tutorial closes that popup and brings its own bet list.
    scheduleOnce(&CRizuvivuDere::initWithTutorial, 0.2f);
}

// The reels open on a window of their own, which the first spin's strips replace.
void CRizuvivuDere::InitVal() {
    CSlotBaseStaged::InitVal();
    for (int reel = 0; reel < m_ReelCount; ++reel)
        std::ranges::copy(kOpeningWindow[reel], m_ReelArray[reel].begin());
    m_StripShape = -1;
    m_LastFlashOutlastsIntro = true;
    // The count starts in the 20th frame, the scoring's own frame counted as the first; its counter moves in
    // the 21st.
    m_FramesToCount = 20;
}

void CRizuvivuDere::InitPost() {
    CSlotBaseStaged::InitPost();
    core::sound().StopAndUnloadBackGroundMusic();
    m_Marquee = m_MachineLayer->addChild(make<Marquee>(*this), kBoard);
    m_TierCounters = m_Marquee->tierCounters();
    m_PartyBanner = m_Marquee->partyBanner();

    const Vec2 lastReel = m_Layout.reelBox(kLastReel).center();
    m_FifthReelFrame =
        m_BgBack->addAt(Sprite::create(Path("bg_5threel.png")), lastReel - m_BgBack->position());
    // The last reel's light stands on the console's picture, from a little left of the reel.
    m_ReelEffect = m_MachineLayer->addAt(Sprite::create(Path("eff_reel.png")),
                                         m_BgMenu->position() + kReelEffectOnMenu, kReelEffect);
    m_ReelEffect->setAnchorPoint(kAnchorBottomLeft);
    for (Sprite* hidden : {m_FifthReelFrame, m_ReelEffect}) hidden->setVisible(false);
    m_LandedLayer = AddWindowLayer(kLandedSymbols);
    m_Coins = m_MachineLayer->addChild(Node::create(), kCoins);
}

// Runs every frame; the strips are laid again only when what shapes them has changed.
void CRizuvivuDere::UpdateReelArray() {
    const int shape =
        (m_BonusStage == BonusExtra ? 1 : 0) | (IsTutorialMode() && m_TutorialStep >= 1 ? 2 : 0);
    if (shape == m_StripShape) return;
    m_StripShape = shape;
    CopyReelArray(kStrips);
    if (m_BonusStage == BonusExtra) m_ReelArray.replace(Bonus, Watermelon);
    if (IsTutorialMode()) RigTutorialStrips();
}

// The bonus's spins play by themselves, its closing frames too, where the button takes a press again.
void CRizuvivuDere::OnAutoPlayClick() {
    if (!IsTutorialMode() && !m_FreeSpinMode && m_FreeSpinLeft <= 0) CSlotBaseStaged::OnAutoPlayClick();
}

bool CRizuvivuDere::RunReel() {
    if (!CSlotBaseStaged::RunReel()) return false;
    m_StopSounds = m_ReelCount - 1;
    core::sound().StopAllEffect();
    if (IsTutorialMode()) NextTutorialStep();
    if (m_FreeSpinMode) {
        ++m_BonusSpinCounter;
        after(kSpinNumberDelay, [this] { displaySpinNum(m_FreeSpinLeft); });
    } else {
        CSlotUtils::ChangeBackGroundMusic(Path(kReelTunes[core::random().below(kReelTunes.size())]));
    }
    return true;
}

// The last reel lands in the frame after the spin's end, over the scored window.
void CRizuvivuDere::GenerateNextReel() {
    if (m_StepsLeft == 0 && m_StopSounds == 0) {
        m_StopSounds = -1;
        ReelStopped(kLastReel);
    }
    CSlotBaseStaged::GenerateNextReel();
}

// In the frame the spin ends the last reel is still landing; the music stops, and the last reel's light
// goes out with the score.
void CRizuvivuDere::StoppedSpin() {
    const bool isOver = m_StepsLeft == 0;
    const int moving = isOver ? std::max(m_MovingReelCount, 1) : m_MovingReelCount;
    for (; m_StopSounds >= 0 && m_StopSounds >= moving; --m_StopSounds)
        ReelStopped(m_ReelCount - 1 - m_StopSounds);
    if (isOver) {
        if (!m_FreeSpinMode) core::sound().StopAndUnloadBackGroundMusic();
        ShowSuspense(false);
    }
    CSlotBaseStaged::StoppedSpin();
}

void CRizuvivuDere::ReelStopped(int reel) {
    const int scatters = Scatter_CountFunc(reel + 1);
    PlayInstanceSound("reel_stop.mp3");

    if (reel == kLastReel) return;
    const bool isSuspense = reel == kLastReel - 1 && scatters == m_FreeSpinScatter - 1;
    if (isSuspense && !m_FreeSpinMode) core::sound().StopAndUnloadBackGroundMusic();
    ShowSuspense(isSuspense);
    if (isSuspense) RunOnLastReel();
}

void CRizuvivuDere::ShowSuspense(bool shown) {
    m_FifthReelFrame->setVisible(shown);
    m_ReelEffect->setVisible(shown);
    unschedule(&CRizuvivuDere::PlayReelEffect);
    unschedule(&CRizuvivuDere::HideReelEffect);
}

int CRizuvivuDere::Scatter_CountFunc(int reels) {
    const int scatters = CSlotBaseStaged::Scatter_CountFunc(reels);
    EnableStarEffect(reels - 1, slot::countPoints(m_Window, reels));
    return scatters;
}

void CRizuvivuDere::EnableScatterEffect(int reel, int scatters) {
    if (scatters >= kGreetedScatters[reel]) PlayLanded(reel, Bonus, "scatter_appear.mp3");
}

void CRizuvivuDere::EnableStarEffect(int reel, int points) {
    if (points >= kGreetedPoints[reel]) PlayLanded(reel, kStars, "star_appear.mp3");
}

// On a copy, since the reels' own symbols are dealt anew in every frame until the last reel stands.
void CRizuvivuDere::PlayLanded(int reel, const slot::SymbolSet& symbols, const char* sound) {
    for (const Cell cell : m_Window.find(symbols)) {
        if (cell.reel != reel) continue;
        const auto icon = CreateNewIconById(m_Window[cell]);
        reelIconSetting(*icon, *m_LandedLayer, cell);
        icon->setTag(cell.reel * m_Window.rows() + cell.row);
        icon->runAction(sequence(icon->GetAnimate(CSlotIcon::kOnceFrame), removeSelf()));
        PlayInstanceSound(sound);
    }
}

void CRizuvivuDere::CalculateScore() {
    CSlotBaseStaged::CalculateScore();
    if (m_LastWin == 0) return;
    const auto isHit = [this](int tag) {
        return std::ranges::any_of(m_HitInfos, [&](const HitInfo& hit) {
            return std::ranges::any_of(
                hit.cells, [&](Cell cell) { return cell.reel * m_Window.rows() + cell.row == tag; });
        });
    };
    for (const Ref<Node>& child : m_LandedLayer->children()) {
        if (!isHit(child->tag())) child->removeFromParent();
    }
}

void CRizuvivuDere::ClearLanded(const slot::SymbolSet& symbols) {
    for (const Ref<Node>& child : m_LandedLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
        if (icon && symbols.contains(icon->m_Id)) child->removeFromParent();
    }
}

// The last reel runs on for one whole turn, and so still stops where it was steered to.
void CRizuvivuDere::RunOnLastReel() {
    m_HoldSteps = m_StripLength;
    m_IsFastSpin = false;
    PlayReelEffect();
    PlayInstanceSound("reel_booster.mp3");
}

void CRizuvivuDere::PlayReelEffect() {
    m_ReelEffect->setOpacity(kOpaque);
    scheduleOnce(&CRizuvivuDere::HideReelEffect, kReelEffectBlink);
}

void CRizuvivuDere::HideReelEffect() {
    m_ReelEffect->setOpacity(0);
    scheduleOnce(&CRizuvivuDere::PlayReelEffect, kReelEffectBlink);
}

void CRizuvivuDere::ChangeColorTranform(CSlotIcon& icon, const Node& layer, bool on) {
    if (isContain(layer, icon)) icon.setOpacity(on ? kOpaque : kDimmed);
}

void CRizuvivuDere::ClearColorTranform(bool on) {
    for (const Ref<Node>& child : m_IconLayer->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) ChangeColorTranform(*icon, *m_IconLayer, on);
    }
}

// The pulse goes on under a popup too.
void CRizuvivuDere::OnEnterFrame() {
    CSlotBaseStaged::OnEnterFrame();
    bonusSpinPumping();
}

bool CRizuvivuDere::IsAtRest() const { return CSlotBaseStaged::IsAtRest() && m_ButtonMenu->isEnabled(); }

std::string CRizuvivuDere::CurrentFeature() const {
    return m_BonusStage == BonusExtra ? "bonus_extra" : CSlotBaseStaged::CurrentFeature();
}

std::string CRizuvivuDere::ShownFeature() const {
    return m_IsOutroOver ? std::string(kBaseGame) : CurrentFeature();
}

}  // namespace rizuvivu
