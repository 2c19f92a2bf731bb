#include "titles/farm/machine.h"

#include "titles/farm/paths.h"

namespace farm {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_farm_jackpot"},       {Scatter, "icon_farm_scatter"},
    {Wheat, "icon_farm_wheat"},           {Berry, "icon_farm_berry"},
    {Strawberry, "icon_farm_strawberry"}, {Pumpkin, "icon_farm_pumpkin"},
    {Turnip, "icon_farm_turnip"},         {Corn, "icon_farm_corn"},
    {Onion, "icon_farm_onion"},           {Potato, "icon_farm_potato"},
    {GreenBean, "icon_farm_greenbean"},   {Airplane, "icon_farm_airplane"},
    {SuperSeed, "icon_farm_superseed"},
};

constexpr slot::MachineData kMachine{
    .strips = kStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines25,
    .moduli = kModuli,
    .scatterThreshold = kScatterThreshold,
    .motion = {.framesPerStep = slot::ReelMotion::kUsualFramesPerStep, .speedDivisor = 3},
    .style = {.lineColor1 = {255, 226, 64, 220},
              .lineDrawer = true,
              .lineDepth = slot::kOverCabinetDepth,
              .betList = {.spacing = 13,
                          .normalColor = {171, 128, 0},
                          .selectedColor = {255, 255, 255},
                          .fontSize = 29},
              .betButton = false,
              .appBetArea = true},
};

constexpr int kBoxDepth = 1;
// An idle machine's last win stays until 1.2 times the time since the stop time exceeds auto-play's delay;
// the stop time that automatic spins go by is kStopTimeHaste earlier.
constexpr float kAutoDelay = slot::MachineData{}.autoDelay;
constexpr float kIdleWinStays = (kAutoDelay / 1.2f + CFarm::kStopTimeHaste) / kAutoDelay;
// Over the drawn lines the trucks, then what the farm shows on top: the lines' numbers and the harvest's
// total, the airplane and the intro, and the harvest's closing banner over all.
constexpr int kLineEffectDepth = slot::kOverCabinetDepth + 1;
constexpr int kTopDepth = slot::kOverCabinetDepth + 2;
constexpr int kSpriteDepth = slot::kOverCabinetDepth + 3;
constexpr int kBonusOverDepth = slot::kOverCabinetDepth + 4;
constexpr int kScatterGlowTag = 7003;  // a reel's scatter glow, due a fifth of a second after it lands

}  // namespace

const slot::Title& title() {
    // Page 2: number 1 is the jackpot row, 2 to 10 the crops from wheat on.
    static const slot::PayPages kPayPages{
        .count = 3,
        .texts = {slot::jackpotRow(), slot::priced(2, 10, Wheat)},
        .columns = {{2, {1}, 1, 27}, {2, slot::numbers(2, 10), 1, 19}},
        .color = {255, 251, 203},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 20,
        .create = CFarm::scene,
        .machine = kMachine,
        .preload = slot::symbolPictures(kSymbols, {Wheat}),
        .defaultRatios = {98, 104},
        .payPages = &kPayPages,
        .quirks = {.newIconsStill = true, .winCounterStays = kIdleWinStays},
    });
    return kTitle;
}

void CFarm::InitPost() {
    CSlotBase::InitPost();
    m_BoxLayer = AddWindowLayer(slot::kReelsDepth + kBoxDepth);
    const Vec2 centre = slot::kScreen.center();
    // The closing banner is smaller than the screen, so it stands at the screen's centre.
    m_pBonusOver =
        m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_over.png")), centre, kBonusOverDepth);
    m_pBonusOver->setVisible(false);
    m_pAirplane = m_MachineLayer->addAt(make<CFarmAirplane>(), centre, kSpriteDepth);
    m_pHarvestTime = m_MachineLayer->addAt(make<CFarmHarvestTime>(), centre, kSpriteDepth);
    m_pAirplane->setVisible(false);
    m_pHarvestTime->setVisible(false);
    // The harvest's total lies under the lines' numbers, on the plate that the harvest's front shows above
    // the reels: lower down it would stand over the win counter.
    m_pFreeSpinCounter =
        AddNumber(*m_MachineLayer, "num_freespin", m_Layout.box("harvestTotal").center(), kTopDepth);
    // It shows only in the harvest, which puts up its plate; the base game has none for it.
    m_pFreeSpinCounter->setVisible(false);
    // The pictures are as tall as the screen, each with its number where its line ends: lines 1 to 13 on the
    // left, the others on the right.
    for (int line = 0; line < kLines; ++line) {
        constexpr int kLeftLines = 13;
        constexpr float kLeft = 48;
        constexpr float kRight = 878;
        Sprite* number = m_MachineLayer->addChild(
            Sprite::create(Path(format("line_num/line_num_hit_%02d.png", line + 1))), kTopDepth);
        number->setAnchorPoint(kAnchorBottomLeft);
        number->setPosition({line < kLeftLines ? kLeft : kRight, 0});
        number->setVisible(false);
        m_pLineNumHit[line] = number;
    }
    for (CFarmSlotIcon*& icon : m_scatterIcons) {
        icon = m_IconLayer2->addChild(CFarmSlotIcon::create(m_Folder, spriteName(Scatter), Scatter, false));
        icon->setVisible(false);
    }
    for (int line = 0; line < kLines; ++line) {
        m_pLineEffect[line] = m_MachineLayer->addChild(
            CFarmLineEffect::create(m_Folder, kTruckPaths[line], line + 1), kLineEffectDepth);
        m_pLineEffect[line]->setPosition(LinePathsShift());
        m_pLineEffect[line]->setVisible(false);
    }
    Observe(CFarmLineEffect::kEndNotice, [this](Object* effect) { OnEndLineEffect(effect); });
    Observe(CFarmLineEffect::kMoneyNotice, [this](Object* effect) { OnMoneyEffect(effect); });
    Observe(CFarmHarvestTime::kDoneNotice, [this] { OnHarvestTimeDone(); });
    Observe(CFarmAirplane::kDoneNotice, [this] { OnAirplaneDone(); });
    Observe(CFarmAirplane::smogNotice(1), [this] { OnAirplaneSmog_1(); });
    Observe(CFarmAirplane::smogNotice(2), [this] { OnAirplaneSmog_2(); });
    Observe(CFarmAirplane::smogNotice(3), [this] { OnAirplaneSmog_3(); });
    Observe(CFarmAirplane::smogNotice(4), [this] { OnAirplaneSmog_4(); });
    Observe(CFarmAirplane::smogNotice(5), [this] { OnAirplaneSmog_5(); });
    PlayBackgroundMusic("bg.mp3");
}

// The lines are drawn by the drawer, which is made where the lines are placed.
void CFarm::makeWinLineDrawer() { SetWinLinePosition(); }

void CFarm::SetWinLinePosition() {
    CSlotBase::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine_2(kWinLinePaths, LinePathsShift());
}

// The lines' and the trucks' paths were set with the numbers' pictures for reels from (100, 83); they go with
// our reels, as the numbers do.
engine::Vec2 CFarm::LinePathsShift() const {
    constexpr engine::Vec2 kPathsOrigin{100, 83};
    return m_Layout.window.origin() - kPathsOrigin;
}

// The strips of the mode in play: in free spins, the airplane's while it can still come.
void CFarm::UpdateReelArray() { CopyReelArray(stripsFor(m_FreeSpinMode, m_FreeSpinLeft, m_bonusSymbol)); }

bool CFarm::RunReel() {
    if (!CSlotBase::RunReel()) return false;
    // A glow still due from the last spin would read this one's reels.
    m_MachineLayer->stopActionByTag(kScatterGlowTag);
    m_reelsToCount = kReels - 1;
    m_airplaneCount = m_scatterCount = 0;
    m_countedWin = m_freeSpinMultiplyAward = m_mutliplyaward = m_pendingMultiplyWin = 0;
    m_cellMultiply = {};
    m_seedCells.clear();
    m_isSuperSeed = false;
    ClearAllReel();
    ClearScatterEffect(false);
    for (CFarmBonusSpin* box : m_bonusSpins) {
        box->EndUpgrade();
        box->StopHit();
    }
    if (std::exchange(m_startBonusMusic, false)) {
        core::sound().StopAllEffect();
        PlayBackgroundMusic("bonus_bg.mp3");
    }
    return true;
}

// The scatters are counted by the reel step, as each reel lands.
void CFarm::OnReelLanded(int /*reel*/) {}

// The framework's reel step; outside free spins the scatters glow 0.2 s after their reel lands.
void CFarm::GenerateNextReel() {
    const bool stepping = m_SpinState == slot::SpinState::Spinning && m_StepsLeft >= 1;
    CSlotBase::GenerateNextReel();
    if (!stepping || m_FreeSpinMode) return;
    constexpr float kGlowDelay = 0.2f;
    for (; m_reelsToCount >= 0 && m_MovingReelCount <= m_reelsToCount; --m_reelsToCount) {
        const int landed = kReels - m_reelsToCount;
        m_MachineLayer->runAction(sequence(delay(kGlowDelay), call([this, landed] { ScatterCount(landed); })),
                                  kScatterGlowTag);
    }
}

// As each reel's bounce is readied, four steps before the reel stands.
void CFarm::SetReelStatusArray(int reel) {
    if (ArmBounce(reel)) PlayInstanceSound("spin_stop.mp3");
}

Ref<CSlotIcon> CFarm::CreateNewIconById(int id) {
    if (id < Jackpot || id > SuperSeed) return nullptr;
    return CFarmSlotIcon::create(m_Folder, spriteName(id), id, id == SuperSeed);
}

// A super seed that wins turns into its crop (DisplayReel3); the others play their win.
void CFarm::AnimateIcon(CSlotIcon& icon) {
    if (icon.m_Id == SuperSeed) return;
    static_cast<CFarmSlotIcon&>(icon).Play();
}

// A changed super seed is still drawn as the seed, which shows its change.
int CFarm::SymbolPicture(int id, Cell cell) const {
    return std::ranges::find(m_seedCells, cell) != m_seedCells.end() ? SuperSeed : id;
}

void CFarm::prepareExit() {
    CSlotBase::prepareExit();
    hideAllLinesAndNumber();
}

}  // namespace farm
