#include "titles/vuzuzur/machine.h"

namespace vuzuzur {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Wild, "icon_andromeda_wild"},
    {Scatter, "icon_pegasus_scatter"},
    {Medusa, "icon_medusa"},
    {BlackPegasus, "icon_pegasus_black"},
    {Cracked, "icon_vuzuzur_crack"},
    {Vuzuzur, "icon_vuzuzur_normal"},
    {Shield, "icon_middle_shield"},
    {Shoe, "icon_middle_shoe"},
    {Helmet, "icon_middle_helmet"},
    {Sword, "icon_middle_sword"},
    {A, "icon_low_a"},
    {K, "icon_low_k"},
    {Q, "icon_low_q"},
    {J, "icon_low_j"},
};

// A stopped reel's offset, frame by frame: it dips, springs back and rests from the eleventh frame. The frame
// in which a spin is scored counts towards the next spin's first step, whose reels so rest a frame sooner.
constexpr std::array kBounce{8, 4, 0, -4, -8, -12, -4, 0, 4, 8};

constexpr slot::MachineData kMachine{
    .strips = kNormalStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines25,
    .moduli = kModuli,
    .scatterThreshold = kScattersToTrigger,
    .motion = {.speedDivisor = 3, .bounce = kBounce, .waitsForBounce = true, .framePhaseRunsOn = true},
    .style = {.lineDrawer = true,
              .lineLamps = false,
              .lineDepth = slot::kOverCabinetDepth,
              .betList = {.fontSize = 30},
              .betButton = false},
};

// How each winning symbol plays: its frame time, and whether it goes on.
struct HitPlay {
    float frameTime;
    bool loops;
};
constexpr HitPlay hitPlay(int symbol) {
    switch (symbol) {
        case Wild: return {0.05f, true};
        case Scatter: return {0.05f, false};
        case Medusa:
        case BlackPegasus: return {0.065f, false};
        case Cracked: return {0.04f, true};
        case Vuzuzur: return {0.07f, true};
        default: return {0.08f, true};
    }
}

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 6,
        // By the pages' numbers: 1 the Andromeda, 2 the stones and the super wild, which pay as the cracked
        // Vuzuzur, five of them too; 3 to 11 the Vuzuzur to the J.
        .texts = {slot::jackpotRow(), slot::priced(2, Cracked), slot::priced(3, 11, Vuzuzur)},
        .columns = {{1, {1, 2}, 1, 22}, {5, slot::numbers(3, 11), 1, 18}},
        .jpegPages = true,
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 28,
        .create = slot::sceneOf<CVuzuzur>,
        .machine = kMachine,
        .preload = {"icon_andromeda_wild.png", "icon_low_a.png", "icon_low_j.png", "icon_low_k.png",
                    "icon_low_q.png", "icon_medusa.png", "icon_middle_helmet.png", "icon_middle_shield.png",
                    "icon_middle_shoe.png", "icon_middle_sword.png", "icon_pegasus_black.png",
                    "icon_pegasus_scatter.png", "icon_superwild.png", "icon_vuzuzur_black.png",
                    "icon_vuzuzur_crack.png", "icon_vuzuzur_normal.png"},
        .defaultRatios = {90, 100},
        .payPages = &kPayPages,
        .quirks = {.silentSpin = true, .newIconsStill = true, .winCounterStays = 3},
    });
    return kTitle;
}

void CVuzuzur::InitPost() {
    CSlotBase::InitPost();
    constexpr float kTextSize = 22;  // the jackpot and the two bets
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) text->SetFontSize(kTextSize);
    BuildScreen();
    PlayBackgroundMusic("bg.mp3");
}

void CVuzuzur::LoadSet(StripSet set) {
    if (set == m_LoadedSet) return;
    m_LoadedSet = set;
    CopyReelArray(*kStripSets[set]);
}

void CVuzuzur::UpdateReelArray() {
    LoadSet(spinningSet(m_FreeSpinMode, m_IsSpecialMode, m_IsFreeSpinTriggerComing));
}

bool CVuzuzur::RunReel() {
    const bool paid = IsPaidSpin();
    // The last super wild goes as a spin is asked for, even one refused for want of chips; a machine still
    // busy with the spin that drew it keeps it.
    if (!IsBusy()) removeOneReelWild();
    if (!CSlotBase::RunReel()) return false;
    for (const auto& reel : m_Overlays) {
        for (CSlotIcon* overlay : reel) overlay->stopAllActions();
    }
    if (!m_IsSpecialMode) ClearMarks(m_IsBlackMark ? Mark::Stone : Mark::None);
    m_IsFreeSpinTriggerComing = false;
    m_PegasusAfterCount.reset();
    m_CountedAmount = 0;
    m_CountIndex = 0;
    m_LineAmounts = {};
    if (m_FreeSpinLeft > 0 && m_FreeSpinPanel) {
        if (m_FreeSpinLeft == 2) m_FreeSpinPanel->SetChangeTextImage(m_Folder, true);
        m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft - 1);
    }
    if (m_IsSpecialMode) PlayInstanceSound("medusa_respin.mp3");
    HideTorches();
    if (paid && slot::coarseDraw(core::random()) % kLightningChance == 0) {
        m_HoldSteps += kLightningPause;
        m_MachineLayer->runAction(sequence(delay(2), call([this](Node*) { LightningEffectStart(); })));
    }
    return true;
}

// The framework's frame, with this title's strips and a respin that starts by itself. The win counter's time
// on show runs whatever the machine does, beneath the bet list and through a presentation too, unless an
// automatic spin was due in this frame.
void CVuzuzur::OnEnterFrame() {
    const bool spinDue =
        !CheckPopupList() && m_IsLogin && slot::nowMs() - m_LastStopTime > m_AutoDelay && IsCanAutoRun();
    CSlotBase::OnEnterFrame();
    if (CheckPopupList() || !m_IsLogin || spinDue) return;
    if (m_WinCounter->isVisible() && !IsWinCounting() && m_LastStopTime > 0 &&
        static_cast<double>(slot::nowMs() - m_LastStopTime) > m_Title.quirks.winCounterStays * m_AutoDelay)
        hideWinCoin();
}

// The framework's stepping, with this title's bounce and stop sounds; it offers no fast spin.
void CVuzuzur::GenerateNextReel() { CSlotBase::GenerateNextReel(); }

// A spin whose outcome holds the bonus's scatters goes on without a Medusa on reel 5, from the step that
// fixes it, so that the reels are drawn from those strips in that very frame.
void CVuzuzur::FixOutcome() {
    CSlotBase::FixOutcome();
    if (!m_FreeSpinMode && CheckIfFreeSpin(m_Targets)) {
        m_IsFreeSpinTriggerComing = true;
        UpdateReelArray();
    }
}

// A Medusa with a Vuzuzur anywhere counts as a hit, for the respin it brings.
bool CVuzuzur::CheckIfHitReel(const Stops& targets) {
    const slot::Window window = WindowAt(targets);
    if (window.count(Medusa) > 0 && window.count(Vuzuzur) > 0) return true;
    return CSlotBase::CheckIfHitReel(targets);
}

// The scatter sound follows a chain of uncovered scatters from reel 2 on.
int CVuzuzur::CheckScatter(int reel) {
    if (m_SuperWildReel != 0 || reel < 1 || reel > kMarkedReels - 1) return 0;
    const slot::Window window = m_ReelArray.window(m_ReelPos, kRows);
    for (int r = 1; r <= reel; ++r) {
        bool found = false;
        for (int row = 0; row < kRows; ++row) {
            found |= window[r][row] == Scatter && MarkAt({r, row}) == Mark::None;
        }
        if (!found) return 0;
    }
    return 1;
}

void CVuzuzur::playSpinStopSound(int reel) {
    if (!m_ReelStopped[reel]) return;
    m_ReelStopped[reel] = 0;
    PlayInstanceSound(CheckScatter(reel) ? "scatter.mp3" : "spin_stop.mp3");
}

Money CVuzuzur::CalculatePayout(bool checkOnly) {
    if (!checkOnly) m_IsJackpotWin = false;
    Money total = 0;
    for (int index = 0; const slot::PayLine& rows : ActiveLines()) {
        const LineRead read = readLine(slot::LineSymbols(m_Window, rows), m_IsPartyMachine);
        total += read.pay;
        if (!checkOnly) {
            m_IsJackpotWin |= read.jackpot;
            if (read.isHit()) {
                RecordLine(index, read.count);
                for (int reel = 0; reel < std::min(read.count, kMarkedReels); ++reel) {
                    const Cell cell{reel, rows[reel]};
                    if (MarkAt(cell) == Mark::None) continue;
                    const bool stone = m_Window[cell] == Cracked;
                    m_Overlays[reel][cell.row]->StartGetAnimationOnce(
                        Path(stone ? "icon_vuzuzur_crack" : "icon_vuzuzur_black_hit"), stone ? 0.06f : 0.15f);
                }
            }
            if (m_FreeSpinMode && isArtifact(read.symbol) && read.count >= 3 &&
                std::ranges::find(m_CollectedArtifacts, read.symbol) == m_CollectedArtifacts.end()) {
                CollectArtifact(read.symbol, m_NewArtifacts++);
            }
        }
        ++index;
    }
    return total * m_LineBet;
}

Money CVuzuzur::getPayOut(slot::Line line, int count) const { return kPays.pay(line[0], count) * m_LineBet; }

// A pooled icon of the symbol, or a new one, which starts still; a winning one plays at its symbol's pace.
CSlotIcon* CVuzuzur::GetIconObjectByID(int id, bool animate, bool /*alwaysNew*/) {
    CSlotIcon* pooled = m_IconPool.take(id);
    if (!pooled) return CSlotBase::GetIconObjectByID(id, false, true);
    if (pooled->opacity() != kOpaque) pooled->setOpacity(kOpaque);
    pooled->m_IsAnimating = animate;
    if (!animate) {
        pooled->StopAnimation();
        return pooled;
    }
    const HitPlay play = hitPlay(id);
    play.loops ? pooled->StartVuzuzurAnimation(play.frameTime) : pooled->StartAnimationOnce(play.frameTime);
    return pooled;
}

void CVuzuzur::DisplayWildReel(bool dim) {
    constexpr int kDimmed = 120;
    DisplayWindow(dim ? kDimmed : kOpaque);
}

// The held cells are the marks and the super wild's reel: a stone and the super wild count as a cracked
// Vuzuzur, a black mark as a Vuzuzur.
void CVuzuzur::RebuildHeld() {
    m_Held.clear();
    for (int reel = 0; reel < kMarkedReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const Mark mark = m_Marks[reel][row];
            if (mark != Mark::None) m_Held.hold({reel, row}, mark == Mark::Stone ? Cracked : Vuzuzur);
        }
    }
    if (m_HeldWildReel > 0) {
        for (int row = 0; row < kRows; ++row) m_Held.hold({m_HeldWildReel, row}, Cracked);
    }
}

void CVuzuzur::SetMark(Cell cell, Mark mark) {
    m_Marks[cell.reel][cell.row] = mark;
    CSlotIcon* overlay = m_Overlays[cell.reel][cell.row];
    overlay->stopAllActions();
    overlay->setVisible(mark != Mark::None);
    RebuildHeld();
}

// Mark::None clears them all.
void CVuzuzur::ClearMarks(Mark which) {
    for (int reel = 0; reel < kMarkedReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const Mark mark = m_Marks[reel][row];
            if (mark != Mark::None && (which == Mark::None || mark == which))
                SetMark({reel, row}, Mark::None);
        }
    }
}

}  // namespace vuzuzur
