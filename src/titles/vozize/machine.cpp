#include "titles/vozize/machine.h"

#include "slot/preload.h"

namespace vozize {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Wild, "icon_agent_wild"},
    {Scatter, "icon_agent_scatter"},
    {Agent, "icon_agent_agent"},
    {Doctor, "icon_agent_doctor"},
    {Secretary, "icon_agent_secretary"},
    {Police, "icon_agent_police"},
    {Housekeeper, "icon_agent_housekeeper"},
    {Ace, "icon_agent_a"},
    {King, "icon_agent_k"},
    {Queen, "icon_agent_q"},
    {Jack, "icon_agent_j"},
    {Bomb, "icon_agent_bomb"},
    {Undercover, "icon_agent_undercover"},
    {ImpossibleTop, "CIcon_impossible-wild1"},
    {ImpossibleMiddle, "CIcon_impossible-wild2"},
    {ImpossibleBottom, "CIcon_impossible-wild3"},
};

constexpr slot::SymbolArt kOverlays[]{
    {UndercoverAgent, "CIcon_au"},
    {UndercoverDoctor, "CIcon_du"},
    {UndercoverSecretary, "CIcon_su"},
    {UndercoverPolice, "CIcon_pu"},
    {UndercoverHousekeeper, "CIcon_ku"},
    {RevealedDoctor, "CIcon_doctor"},
    {RevealedSecretary, "CIcon_secretary"},
    {RevealedPolice, "CIcon_policeman"},
    {RevealedHousekeeper, "CIcon_housekeeping"},
    {HoldFrame, "CIcon_hold"},
};

// A stopped reel dips, springs back and rests from its eleventh frame; the spin is scored once the last
// reel has settled. That frame counts one towards the next spin's first step, which so comes a frame sooner.
constexpr std::array kBounce{8, 4, 0, -4, -8, -12, -4, 0, 4, 8};

constexpr slot::MachineData kMachine{
    .strips = kStartStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines25,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .scatterThreshold = kScatterCount,
    .motion = {.speedDivisor = 3, .bounce = kBounce, .waitsForBounce = true, .framePhaseRunsOn = true},
    .autoDelay = CVozizE::kRunReelWaitTick,
    .style = {.lineColor1 = {198, 253, 255, 204},
              .lineColor2 = {0, 255, 246, 204},
              .lineDrawer = true,
              .freeSpinPanel = false,
              // Over everything on the cabinet up to the bonus's result: the revealed agents, the impossible
              // wild's text and the all-wins multiplier included.
              .lineDepth = slot::kOverCabinetDepth,
              .betList = {.normalColor = {255, 255, 255}, .selectedColor = {122, 227, 250}, .fontSize = 25},
              .betButton = false},
};

constexpr float kTotalBetScale = 0.9f;
// On the cabinet: the frame, then the console over it; the won lines' numbers come back over both.
constexpr int kFrontDepth = 4;
constexpr int kMenuDepth = 5;

// The second, third and fourth reels greet the scatters of those before them.
constexpr int kLastGreetingReel = 3;

}  // namespace

const slot::Title& title() {
    // Pages 1 and 2: the features; page 3: the wild and the jackpot; page 4: the characters and letters.
    static const slot::PayPages kPayPages{
        .count = 5,
        .texts = {slot::jackpotRow(), slot::priced(2, Wild), slot::priced(3, 11, Agent)},
        .columns = {{3, {1, 2}, 2, 24}, {4, slot::numbers(3, 11), 3, 22}},
        .color = {255, 255, 255},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 31,
        .create = slot::sceneOf<CVozizE>,
        .machine = kMachine,
        .preload = slot::symbolPictures(kSymbols, {Wild, ImpossibleTop, ImpossibleMiddle, ImpossibleBottom}),
        .defaultRatios = {92, 100},
        .payPages = &kPayPages,
        // An idle machine hides the win once 1.1 times the time since the stop has passed the wait. The
        // jackpot's popup pays the jackpot alone; the lines won beside it are credited as any win is.
        .quirks = {.newIconsStill = true, .winCounterStays = 1 / 1.1, .lineWinAfterJackpot = true},
    });
    return kTitle;
}

CVozizE::~CVozizE() { engine::logInfo("~CVozizE()"); }

Ref<CVozizE> CVozizE::create(const slot::Title& own) { return slot::opened<CVozizE>(own); }

void CVozizE::InitVal() {
    CSlotBase::InitVal();
    m_BonusSpinCount = -1;
    m_MultiCount = 0;
    m_AllWinMulti = 1;
    m_IsUndercoverShown = m_IsRespinResult = m_IsDrawingOneLine = false;
    m_UndercoverCells.clear();
    CopyReelArray(kStartStrips);
    m_LoadedStrips = nullptr;
    m_IsShowingStart = true;
}

void CVozizE::onTouchEnded(const engine::Touch& touch) { CSlotBase::onTouchEnded(touch); }

void CVozizE::OnEnterFrame() {
    if (m_LinesDrawnAt > 0 && m_LinesTogetherAt == 0 && !CheckPopupList() && m_IsLogin)
        m_LinesTogetherAt = slot::nowMs();
    CSlotBase::OnEnterFrame();
}

void CVozizE::GenerateNextReel() { CSlotBase::GenerateNextReel(); }

// In the bonus the reels are drawn anew from a cleared pool, so a piece of the impossible wild drawn without
// its win no longer wears its text and radar.
void CVozizE::DisplayReel(const Stops& stops, const Offsets& offsets) {
    if (m_FreeSpinMode) ClearBonusReel();
    CSlotBase::DisplayReel(stops, offsets);
}

CSlotIcon* CVozizE::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    return CSlotBase::GetIconObjectByID(id, animate, alwaysNew);
}

void CVozizE::makeWinLineDrawer() { CSlotBase::makeWinLineDrawer(); }

void CVozizE::showLineNumber(int line) { CSlotBase::showLineNumber(line); }

void CVozizE::showLineNumber(engine::Node* /*node*/, int line) { showLineNumber(line); }

// The numbers stay beneath the lines that end over them.
void CVozizE::makeWinLineNumber() {
    CSlotBase::makeWinLineNumber();
    for (engine::Sprite* number : m_LineNumbers) number->setZOrder(slot::kLineNumberDepth);
}

void CVozizE::InitPost() {
    CSlotBase::InitPost();
    m_TotalBetText->setScale(kTotalBetScale);
    m_BgFront->setZOrder(kFrontDepth);
    m_BgMenu->setZOrder(kMenuDepth);
    for (engine::Sprite* number : m_LineNumbers) number->setZOrder(slot::kLineNumberDepth);
    // On the reels, beneath the frame and the console as the symbols are: a hold frame that lands from twice
    // its size shows only in the window.
    m_UndercoverLayer = AddWindowLayer(slot::kFrameDepth);
    m_WildTextLayer = AddWindowLayer(slot::kReelsDepth + 2);
    MakeHoldFrames();
    SetBonusModeResource();
    ShowStartStrips(kStartStrips);
    playBackgroundMusic();
    setUndercoverIconPool();
}

// The set of the mode in play, copied only when it changes.
void CVozizE::UpdateReelArray() {
    if (m_IsShowingStart) return;
    static constexpr Table kInPlay[]{inPlayOrder(kStoredBase), inPlayOrder(kStoredBaseRespin),
                                     inPlayOrder(kStoredBonus), inPlayOrder(kStoredBonusRespin)};
    const Table* strips = &kInPlay[(m_FreeSpinMode ? 2 : 0) + (m_IsSpecialMode ? 1 : 0)];
    if (strips == m_LoadedStrips) return;
    CopyReelArray(*strips);
    m_LoadedStrips = strips;
}

void CVozizE::ShowStartStrips(const Table& strips) {
    CopyReelArray(strips);
    m_LoadedStrips = nullptr;
    m_IsShowingStart = true;
    m_HitList.clear();
    m_ReelPos = {};
    RedisplayReel();
}

bool CVozizE::ControlJackpotRetry(Stops& targets) {
    CSlotBase::ControlJackpotRetry(targets);
    return false;
}

// Outside the bonus and the respin; these spins are free and the win rate is left alone.
bool CVozizE::IsControlWinningRate() {
    return !m_FreeSpinMode && !m_IsSpecialMode && CSlotBase::IsControlWinningRate();
}

// Four agents are a hit whatever the lines pay.
bool CVozizE::CheckIfHitReel(const Stops& targets) {
    if (WindowAt(targets).count(Agent) >= kUndercoverAgentCount) return true;
    return CSlotBase::CheckIfHitReel(targets);
}

// Reels 2 to 4 greet a scatter on every reel from the second up to them. The window is read at the reels'
// stops: the one drawn last frame may still show the landing reel a step short.
int CVozizE::CheckScatter(int reel) {
    if (reel < 1 || reel > kLastGreetingReel) return 0;
    const slot::Window window = WindowAt(m_ReelPos);
    for (int earlier = 1; earlier <= reel; ++earlier) {
        if (window.countOnReel(Scatter, earlier) == 0) return 0;
    }
    return 1;
}

void CVozizE::playSpinStopSound(int reel) {
    if (!m_ReelStopped[reel]) return;
    m_ReelStopped[reel] = 0;
    PlayInstanceSound(CheckScatter(reel) ? "scatter.mp3" : "spin_stop.mp3");
}

// A scatter and a bomb play once, a piece of the impossible wild at once; the others loop, in a respin after
// a second.
void CVozizE::AnimateIcon(CSlotIcon& icon) {
    if (icon.m_Id == Scatter) {
        icon.StartAnimationOnce(0.08f);
    } else if (icon.m_Id == Bomb) {
        icon.StartAnimationOnce(0.05f);
    } else if (icon.m_Id >= ImpossibleTop && icon.m_Id <= ImpossibleBottom) {
        icon.StartAnimationOnce(0.001f);
    } else if (m_IsSpecialMode) {
        icon.DelayStartAnimation(1.0f);
    } else {
        icon.StartIncreaseAnimation();
    }
}

Ref<CSlotIcon> CVozizE::CreateNewIconById(int id) {
    Ref<CSlotIcon> icon = CSlotBase::CreateNewIconById(id);
    if (icon && id == Undercover) icon->setScale(kUndercoverScale);
    return icon;
}

// The line pays, which the undercover cells join as the identity that they hold. Only a line that pays is
// won: the plain wilds of a jackpot line that pays nothing are left to the jackpot's popup.
Money CVozizE::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins =
        slot::evaluateLines(m_Window, ActiveLines(), kLineRules, LinePays{m_IsPartyMachine});
    if (!checkOnly) {
        slot::LineWins paying;
        for (const slot::LineWin& win : wins) {
            if (win.pay > 0) paying.add(win.line, win);
        }
        RecordWins(paying);
        m_IsJackpotWin = slot::hasJackpotLine(m_Window, ActiveLines(), m_IsPartyMachine, Wild);
    }
    return wins.pay() * m_LineBet;
}

// The pay of a line led by its first symbol: nothing where its plain wilds win the jackpot. The pay table
// asks with the symbol alone, which never makes one.
Money CVozizE::getPayOut(slot::Line line, int count) const {
    return LinePays{m_IsPartyMachine}({line[0], count}, line) * m_LineBet;
}

std::string CVozizE::CurrentFeature() const {
    if (m_FreeSpinMode) return "bonus";
    if (m_IsSpecialMode || m_IsUndercoverShown) return "undercover";
    return CSlotBase::CurrentFeature();
}

Ref<CSlotIcon> CVozizE::MakeOverlay(int id) const {
    return slot::makeIcon(kOverlays, id, m_Folder, m_Layout.cell);
}

Vec2 CVozizE::CellCorner(Cell cell) const { return m_Layout.cellInWindow(cell) - m_Layout.cell.center(); }

}  // namespace vozize
