#include "titles/zorudezudadi/machine.h"

namespace zorudezudadi {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Wild, "icon_super_wild"},
    {FreeSpin, "icon_super_fs"},
    {SevenScatter, "icon_super_7scatter"},
    {SuperFruit, "icon_super_superfruits"},
    {TripleSeven, "icon_super_777"},
    {Seven, "icon_super_7"},
    {Bell, "icon_super_bell"},
    {TripleBar, "icon_super_bar3"},
    {DoubleBar, "icon_super_bar2"},
    {Bar, "icon_super_bar1"},
    {Lemon, "icon_super_lemon"},
    {Grape, "icon_super_grape"},
    {Cherry, "icon_super_cherry"},
    {Watermelon, "icon_super_watermelon"},
};

constexpr int kLineDepth = slot::kOverCabinetDepth;
constexpr int kSideLightDepth = 4;
constexpr float kSideLightScale = 1.3f;
// Auto-play waits this much longer for sevens to reach the pot, and this much less after a plain loss.
constexpr int kLossShiftMs = 1000;
constexpr float kAllFruitsShow = 5;  // s from the score to its popup
constexpr float kBeforeCredit = 0.5f;
constexpr float kAllFruitsCredit = 1.5f;  // s from its popup
constexpr int kBeforeSpinMs = 1300;       // from the score of a win

const slot::PayPages kPayPages{
    .count = 6,
    .texts = {slot::fullJackpotRow(), slot::fixedText(FreeSpin, 5, "3 - 10 FREE SPINS"),
              slot::priced(TripleSeven, Watermelon, TripleSeven)},
    .columns = {{.page = 4, .symbols = {Wild, FreeSpin}, .fontSize = 25},
                {.page = 5, .symbols = slot::numbers(TripleSeven, Watermelon), .fontSize = 17}},
    .color = {255, 248, 173},
};

constexpr slot::MachineData kMachine{
    .strips = kOpeningStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .scatterThreshold = kScattersToTrigger,
    .style = {.lineDrawer = true,
              .lineDepth = kLineDepth,
              .betList = {.spacing = 11, .normalColor = {49, 0, 90}, .selectedColor = kWhite}},
};

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 22,
        .create = slot::sceneOf<CZorudEzudadi>,
        .machine = kMachine,
        .preload = {"icon_super_7.png", "icon_super_777.png", "icon_super_7scatter.png",
                    "icon_super_bar1.png", "icon_super_bar2.png", "icon_super_bar3.png",
                    "icon_super_bell.png", "icon_super_cherry.png", "icon_super_fs.png",
                    "icon_super_grape.png", "icon_super_lemon.png", "icon_super_superfruits.png",
                    "icon_super_wild.png", "icon_super_watermelon.png"},
        .defaultRatios = {100, 103},
        .payPages = &kPayPages,
    });
    return kTitle;
}

CZorudEzudadi::~CZorudEzudadi() { logInfo("~CZorudEzudadi()"); }

void CZorudEzudadi::InitPost() {
    CSlotBase::InitPost();
    m_UsualSpinSound = m_SpinSoundPath;
    BuildSideLights();
    BuildFruitEffects();
    BuildSevenPot();
    PlayBackgroundMusic("bg.mp3");
}

// Each is two copies of the rainbow, one above the other, which slide down a slot as long as one.
void CZorudEzudadi::BuildSideLights() {
    for (int side = 0; const char* name : {"leftLight", "rightLight"}) {
        const Rect box = m_Layout.box(name);
        Node* clip = m_MachineLayer->addAt(ClipRectNode::create({0, 0, box.width, box.height}), box.origin(),
                                           kSideLightDepth);
        Node* lights = m_SideLights[side++] = clip->addChild(Node::create());
        for (const float y : {box.height / 2, box.height * 3 / 2})
            lights->addAt(Sprite::create(Path("light_rainbow.png")), {box.width / 2, y})
                ->setScale(kSideLightScale);
    }
}

void CZorudEzudadi::runSideAction(bool on) {
    const float length = m_Layout.box("leftLight").height;
    for (Node* lights : m_SideLights) {
        if (!on) {
            lights->stopAllActions();
            lights->setPosition({});
        } else if (lights->runningActionCount() == 0) {
            lights->runAction(repeatForever(sequence(moveTo(1, {0, -length}), place({}))));
        }
    }
}

void CZorudEzudadi::UpdateReelArray() {
    const StripTable& usual = m_FreeSpinMode ? kFreeSpinStrips : kStrips;
    CopyReelArray(usual);
    for (int reel = 0; m_IsRespin && reel < kReels; ++reel) {
        if (!m_Reels[reel].heldStop) m_ReelArray.loadReel(reel, kRespinStrips[reel]);
    }
}

// A respin is one with the spin that won it: auto-play neither stops nor starts it, also in an event, which
// leaves the player's setting off for it.
void CZorudEzudadi::OnAutoPlayClick() {
    if (m_IsRespin) {
        if (m_IsAuto) m_AutoButton->selected();
        return;
    }
    CSlotBase::OnAutoPlayClick();
}

// The room's bet is not known while the screen is built.
void CZorudEzudadi::OnEnterFrame() {
    if (m_IsLogin && std::exchange(m_IsPotUnset, false)) ResetSevenPot();
    CSlotBase::OnEnterFrame();
}

// Cashing out leaves the machine, which must not cut a spin short.
void CZorudEzudadi::CheckButtonStatus() {
    CSlotBase::CheckButtonStatus();
    if (m_CashOutButton) m_CashOutButton->setEnabled(m_PayTableButton->isEnabled());
}

// A spin started while the last result still animates leaves that result's pictures, outlines, lights and
// held reels as they are, to the next spin's start. Its lines go all the same, as the framework's start
// clears them: the first free spin starts while the cabinet's tint still runs, and the lines of the spin that
// won them would stay drawn over reels that no longer show them.
bool CZorudEzudadi::RunReel() {
    // A respin sounds its own in place of the spin's, and the reels' stop ends it the same way.
    m_SpinSoundPath = m_IsRespin ? Path("sound/respin.mp3") : m_UsualSpinSound;
    if (!CSlotBase::RunReel()) return false;
    m_IsFreeSpinDue = false;
    if (IsResultAnimating()) return true;
    m_Outlines->removeAllChildren();
    m_AllFruits->stopAllActions();
    m_AllFruits->setVisible(false);
    if (!m_IsRespin) {
        for (int reel = 0; reel < kReels; ++reel) OffFruit(reel);
    }
    if (!m_FreeSpinMode) runSideAction(false);
    return true;
}

bool CZorudEzudadi::IsResultAnimating() const {
    const auto runs = [](const engine::Node* node) { return node && node->runningActionCount() > 0; };
    // A flyer taken off the screen before it landed runs nothing any more.
    if ((m_SevenFlyer && m_SevenFlyer->parent() && runs(m_SevenFlyer.get())) || runs(m_AllFruits) ||
        runs(m_BgBack))
        return true;
    return std::ranges::any_of(m_Reels, [&](const Reel& reel) { return runs(reel.superFruit); });
}

// The ratios steer a drawn jackpot too.
bool CZorudEzudadi::ControlJackpotRetry(Stops& targets) {
    CSlotBase::ControlJackpotRetry(targets);
    return false;
}

void CZorudEzudadi::DisplayReel(const Stops& stops, const Offsets& offsets) {
    m_IsRespin ? RespinDisplayReel(stops, offsets) : CSlotBase::DisplayReel(stops, offsets);
}

Money CZorudEzudadi::CalculatePayout(bool checkOnly) {
    return PayLines(kLineRules, LinePrice{m_IsPartyMachine}, checkOnly).pay() * m_LineBet;
}

// The strips never show two of the features at once.
void CZorudEzudadi::CalculateScore() {
    const Money lineWin = EvaluateSpin();
    const int fruitReels = countFruitReels(m_Window);
    const bool allFruits = fruitReels == kReels;
    const bool winsBonus = MarkScatters(SevenScatter);
    const bool winsFreeSpins = MarkScatters(FreeSpin);
    const Money win = allFruits ? kAllFruitsPay * m_LineBet : lineWin;
    ScoreWin(win);

    // Five fruit reels on a spin of its own are announced as the respin that they would start, which holds
    // them all, then paid.
    const bool announcesRespin = allFruits && !m_IsRespin;
    if (announcesRespin) PlayInstanceSound("fruitsLine.mp3");
    SetRespin(!m_IsRespin && !allFruits && fruitReels >= kFruitReelsToRespin);
    if (allFruits) ShowAllFruits(announcesRespin);
    DisplayWindow();
    // A loss puts them out, though it starts a respin.
    runSideAction(win > 0 || winsBonus || winsFreeSpins);
    if (win > 0) ShowWin(win, allFruits, !winsBonus);

    // A spin and its respin count as one.
    const bool counts = !m_IsRespin && !m_FreeSpinMode;
    const bool hasSevens = CalculateSevenPayOutWithAnimation(false) > 0;
    if (counts && win == 0 && hasSevens && !winsBonus && !winsFreeSpins) CollectSevens();
    if (counts && m_SpinsToCashOut > 0) --m_SpinsToCashOut;
    if (m_FreeSpinMode) m_FreeSpinWin += win;
    if (m_FreeSpinMode && !m_IsRespin) CountFreeSpin();
    if (winsFreeSpins) StartFreeSpins();
    if (winsBonus) EnterBonusGame();
    ShowSpinsToCashOut();
    ReadyReelSpin(win > 0 ? 0 : hasSevens ? kLossShiftMs : -kLossShiftMs);
}

// Whether they trigger, which also makes them hits.
bool CZorudEzudadi::MarkScatters(Symbol scatter) {
    if (m_Window.count(scatter) < kScattersToTrigger) return false;
    std::ranges::copy(m_Window.find(scatter), std::back_inserter(m_HitList));
    return true;
}

// A win that comes with the mini slot holds nothing: the mini slot comes in at once, and the win reaches the
// balance at its own time meanwhile.
void CZorudEzudadi::ShowWin(Money win, bool allFruits, bool holdsSpin) {
    showWinBettingLine();
    DisplayWinMoney(win);
    KeepWinClearOfHits();
    PlayInstanceSound("win.mp3");
    if (allFruits) {
        // The prize is shared once, as its show ends, however big the lines under it were. Its popup holds
        // the spin's end until it closes.
        m_Steps.timed(kAllFruitsShow, [this, win] { RunAllFruitEnd(win); }).then([] {});
        return;
    }
    const std::int64_t scored = slot::nowMs();
    m_Steps
        .then([this, win, scored, holdsSpin] {
            m_IsBigHitMission = !m_IsJackpotWin && CheckBigHitMission(win);
            if (!m_IsBigHitMission) {
                ShareBigHitOrSettle(win, PlainWin::Later);
                if (!holdsSpin) return after(kBeforeCredit, [this] { increaseMoney(); });
                m_Steps.timed(kBeforeCredit, [this] { increaseMoney(); })
                    .wait(kBeforeSpinMs / 1000.0f - kBeforeCredit)
                    .runsOn();
                return;
            }
            // The balance has it under its popup, which holds the machine until it has closed.
            ShareBigHitAndSettle(win, kBeforeCredit);
            if (holdsSpin) m_Steps.until([scored] { return slot::nowMs() - scored >= kBeforeSpinMs; });
        })
        .runsOn();
}

// The pending win reaches the balance.
void CZorudEzudadi::increaseMoney() { SettleWin(); }

// The prize is shared as a big win, and is in the balance under its popup; its picture stays until the next
// spin.
void CZorudEzudadi::RunAllFruitEnd(Money win) {
    m_IsBigHitMission = CheckBigHitMission(win);
    ShareBigHitAndSettle(win, kAllFruitsCredit);
}

// Auto-play's delay runs from when the reels stopped, not from the end of the show. A popup holds the next
// spin, not the spin's end.
void CZorudEzudadi::ReadyReelSpin(int autoPlayShiftMs) {
    m_Steps
        .then([this, autoPlayShiftMs] {
            const std::int64_t stoppedAt = m_LastStopTime;
            SettleWin();
            EndSpin();
            m_LastStopTime = std::max<std::int64_t>(stoppedAt + autoPlayShiftMs, 1);
            // Under a popup auto-play starts them as it closes.
            if (m_IsFreeSpinDue && !CheckPopupList() && IsCanAutoRun()) RunReel();
        })
        .runsOn();
}

// A respin that the chips don't allow waits, like any other spin, for the player.
std::string CZorudEzudadi::CurrentFeature() const {
    if (m_BonusGame) return "mini_slot";
    if (m_FreeSpinMode) return CSlotBase::CurrentFeature();
    return m_IsRespin && (m_IsAuto || IsBusy()) ? "respin" : kBaseGame;
}

}  // namespace zorudezudadi
