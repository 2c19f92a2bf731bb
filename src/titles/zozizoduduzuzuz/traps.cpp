// The trap wilds of the free spins: they stay on their cells from spin to spin, and each one that wins is
// thrown off and lets two new traps fall onto free cells. The chain's waits are timed steps: they keep their
// time under a popup.
#include "titles/zozizoduduzuzuz/machine.h"

namespace zozizoduduzuzuz {

using namespace engine;

namespace {

// Carries the free spins' trap wilds from one spin to the next. checkHitTrapSymbols marks the
// window's traps and counts the winning ones; BonusSpinStep relies on that count to choose between
// redrawing the traps on the fixed layer and starting the split chain. The chain throws off each
// winning trap and drops new ones, with m_TrapMarks keeping a cell from being taken twice. The
// throw, split, fall and fixing calls take no arguments: each takes the next cell from its own
// CellList, so every cell added needs one call, in the same order. bonusStart sends the first trap
// through the same fall and fixing calls.
constexpr slot::Cell kFirstTrap{2, 2};
constexpr float kBeforeCloseSound = 0.5f;
constexpr float kBeforeRedraw = 0.01f;
constexpr float kBeforeThrows = 0.2f;
constexpr float kThrowStep = 0.3f;
constexpr float kBeforeSplits = 0.33f;
constexpr float kAfterLastThrow = 1.5f;
constexpr float kBeforeFinishCheck = 0.5f;
constexpr float kFallGap = 0.15f;
// Has to stay longer than kFallSeconds: a trap lands 0.33 s after its fall begins and its clip is
// swapped at 0.4 s, so a shorter wait would take the clip away in mid-air.
constexpr float kBeforeFixing = 0.4f;
constexpr float kFallSeconds = 0.33f;
constexpr float kFallHeight = 500;
constexpr float kFirstFall = 0.3f;
constexpr float kFirstFixing = 1.4f;
constexpr float kBeforeFreeSpins = 1.55f;
// Draws for a free cell before the first free one is taken in order.
constexpr int kPickLimit = 1000;

}  // namespace

void CZozizoDuDuzUzuz::checkHitTrapSymbols() {
    m_TrapHitCount = 0;
    m_TrapMarks = {};
    // Traps that did not win are marked too, so that no new trap is dropped onto them.
    for (const Cell cell : m_Window.find(Trap)) {
        m_TrapMarks[cell.reel][cell.row] = true;
        if (IsHit(cell)) ++m_TrapHitCount;
    }
    if (m_TrapHitCount >= 1) after(kBeforeCloseSound, [this] { playTrapCloseSound(); });
}

void CZozizoDuDuzUzuz::playTrapCloseSound() { PlayInstanceSound("trapClose.mp3"); }

void CZozizoDuDuzUzuz::BonusSpinStep() {
    m_TrapHitCount >= 1 ? CalculateHitTrapSymbolFix() : CalculateReFixTrapSymbol();
}

void CZozizoDuDuzUzuz::CalculateHitTrapSymbolFix() {
    CountFeature("trap_split");
    m_Steps.then([this] { trapWildFix_Process(); }).runsOn();
}

void CZozizoDuDuzUzuz::reelIcon_Check(int id, std::vector<Cell>& cells) const { cells = m_Window.find(id); }

// Overwrites m_HitList with every trap cell, winning or not, so the split chain calls this only at
// its end, when the throws and splits have used their own lists. The reel's icon is hidden under
// the copy on the fixed layer.
void CZozizoDuDuzUzuz::CalculateReFixTrapSymbol() {
    reelIcon_Check(Trap, m_HitList);
    for (const Cell cell : m_HitList) {
        if (CSlotIcon* shown = IconAt(cell)) shown->setVisible(false);
        FixedLayerAddIcon(CreateNewIconById(Trap).get(), cell);
    }
}

void CZozizoDuDuzUzuz::trapWildFix_Process() {
    StopReel();
    ClearBettingLine();
    hideWinCoin();
    m_Steps.wait(kBeforeRedraw).runsOn().then([this] { trapWildFix_Process0(); }).runsOn();
}

void CZozizoDuDuzUzuz::trapWildFix_Process0() {
    LastDisplayReel(false);
    allIconDim();
    // Comes after the dimming, which would otherwise cover the winning traps as well.
    for (const Cell cell : m_Window.find(Trap)) {
        if (CSlotIcon* shown = IconAt(cell); shown && IsHit(cell)) ChangeColorTranform(*shown, true);
    }
    m_Steps.wait(kBeforeThrows).runsOn().then([this] { trapWildFix_Process1(); }).runsOn();
}

void CZozizoDuDuzUzuz::trapWildFix_Process1() {
    for (CellList* list : {&m_HitThrow, &m_Reproduce, &m_ThrowTargets, &m_FixTargets}) list->clear();
    m_ThrownIcons.clear();
    Actions throws;
    // Throw n comes at 0.3n s and its split at 0.33 + 0.3n s, so a trap's thrown icon is in
    // m_ThrownIcons before its split looks for it. This row begins with a wait and so goes through
    // runAction, not RunFromThisFrame.
    Actions splits{delay(kBeforeSplits)};
    for (const Cell cell : m_Window.find(Trap)) {
        if (!IsHit(cell)) continue;
        // The gap goes before the second and later throws only, as RunFromThisFrame needs a call
        // at the front.
        if (!m_HitThrow.cells.empty()) throws.push_back(delay(kThrowStep));
        m_HitThrow.add(cell);
        m_Reproduce.add(cell);
        throws.push_back(call([this] { trapWildFix_hitThrow(); }));
        splits.insert(splits.end(), {call([this] { trapWildFix_reproduce(); }), delay(kThrowStep)});
    }
    const auto count = static_cast<float>(m_HitThrow.cells.size());
    RunFromThisFrame(std::move(throws));
    runAction(sequence(std::move(splits)));
    // Outlasts the last split's falls and fixings: with two winning traps the chain ends at 0.3 *
    // 2 + 1.5 = 2.1 s, while the last fixing comes at about 0.33 + 0.3 + 0.4 + 0.15 = 1.18 s.
    m_Steps.wait(kThrowStep * count + kAfterLastThrow).runsOn().then([this] { trapWildFix_end(); }).runsOn();
}

// A row of calls and waits whose first call comes now: a sequence begun now takes its first step in the next
// frame, while its waits count from this one.
void CZozizoDuDuzUzuz::RunFromThisFrame(Actions steps) {
    if (steps.empty()) return;
    // The Ref keeps the step alive once it is erased from the row. It is played with a single
    // tick, so it must be a call: a wait put first would be lost.
    const Ref<Action> first = steps.front();
    steps.erase(steps.begin());
    const Action::Playback now = first->start(*this);
    now(0, true);
    if (!steps.empty()) runAction(sequence(std::move(steps)));
}

void CZozizoDuDuzUzuz::trapWildFix_hitThrow() {
    const Cell cell = m_HitThrow.next();
    if (CSlotIcon* shown = IconAt(cell)) shown->setVisible(false);
    CSlotIcon* thrown = GetIconObjectByID(ThrownTrap, false);
    if (thrown) {
        ChangeColorTranform(*thrown, true);
        reelIconSetting(*thrown, *m_IconLayer, cell);
        thrown->StartAnimationOnce();
    }
    // Stored even when null, so that an icon's index stays that of its cell in m_Reproduce.
    m_ThrownIcons.emplace_back(thrown);
    PlayInstanceSound("bonusTrap_Throw.mp3");
}

void CZozizoDuDuzUzuz::trapWildFix_reproduce() {
    // Read before next() moves on, to find the icon thrown from this same cell.
    const std::size_t index = m_Reproduce.cursor;
    const Cell cell = m_Reproduce.next();
    if (index < m_ThrownIcons.size() && m_ThrownIcons[index]) m_ThrownIcons[index]->setVisible(false);
    trapWildFix_one(cell);
    // Lifted after both picks of the split, so the reel limits hold for the pair and for no later
    // split.
    m_IsRestrictedPick = false;
}

// Two new traps on two cells that hold neither a trap nor a target of this chain; the source is used up.
void CZozizoDuDuzUzuz::trapWildFix_one(Cell source) {
    int falls = 0;
    for (int pick = 0; pick < 2; ++pick) {
        const std::optional<Cell> target = PickTarget(pick);
        if (!target) continue;
        // Marked at once, long before the trap lands, so that neither the second pick nor a later
        // split takes the same cell.
        m_TrapMarks[target->reel][target->row] = true;
        m_ThrowTargets.add(*target);
        m_FixTargets.add(*target);
        ++falls;
    }
    Actions fallsIn;
    Actions fixings{delay(kBeforeFixing)};
    for (int fall = 0; fall < falls; ++fall) {
        if (fall > 0) {
            fallsIn.push_back(delay(kFallGap));
            fixings.push_back(delay(kFallGap));
        }
        fallsIn.push_back(call([this] { trapWildFix_throw(); }));
        fixings.push_back(call([this] { trapWildFix_endThrow(); }));
    }
    if (falls > 0) {
        RunFromThisFrame(std::move(fallsIn));
        runAction(sequence(std::move(fixings)));
    }
    // Freed only after both picks: a trap never splits back onto its own cell, but a later split
    // of the chain may land there.
    m_TrapMarks[source.reel][source.row] = false;
    m_Window[source] = 0;
}

// Pick 0 of the first split after the bonus start lands on reel 1 or 2, pick 1 on reel 4 or 5.
std::optional<slot::Cell> CZozizoDuDuzUzuz::PickTarget(int pick) {
    const auto allowed = [&](int reel) { return !m_IsRestrictedPick || (pick == 0 ? reel < 2 : reel >= 3); };
    for (int tries = 0; tries < kPickLimit; ++tries) {
        const int c = CMiscFunc::SafeRandom();
        const int d = CMiscFunc::SafeRandom();
        int reel = c % kReels;
        if (m_IsRestrictedPick) reel = CMiscFunc::SafeRandom() % 2 + (pick == 0 ? 0 : 3);
        const int row = d % kRows;
        if (!m_TrapMarks[reel][row]) return Cell{reel, row};
    }
    // Reached when all the draws hit marked cells. The scan keeps the reel limits, so a restricted
    // pick can come back empty while other reels have room; the caller then drops one trap fewer.
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (allowed(reel) && !m_TrapMarks[reel][row]) return Cell{reel, row};
        }
    }
    return std::nullopt;
}

void CZozizoDuDuzUzuz::trapWildFix_throw() {
    const Ref<CSlotIcon> falling = CreateNewIconById(FallingTrap);
    // Taken before the null check, so that a missing icon does not shift the later falls onto the
    // wrong cells.
    const Cell cell = m_ThrowTargets.next();
    if (!falling) return;
    DirectedLayerAddClip(falling.get(), cell);
    // The layer has placed the clip on its cell by now; that position is kept as the end of the
    // fall before the clip is lifted by 500.
    const Vec2 landing = falling->position();
    falling->setPosition(landing + Vec2{0, kFallHeight});
    falling->runAction(moveTo(kFallSeconds, landing));
    PlayInstanceSound("bonusTrap_fixed.mp3");
}

void CZozizoDuDuzUzuz::trapWildFix_endThrow() {
    const Cell cell = m_FixTargets.next();
    DirectedLayerRemoveClip(cell);
    const Ref<CSlotIcon> trap = CSlotIcon::create(m_Folder, "icon_cheese_bonuswild_increment_01", Trap);
    FixedLayerAddIcon(trap.get(), cell);
    trap->StartAnimationOnce();
}

void CZozizoDuDuzUzuz::trapWildFix_end() {
    CalculateReFixTrapSymbol();
    m_Steps.wait(kBeforeFinishCheck).runsOn().then([this] { checkBonusFinish(); }).runsOn();
}

void CZozizoDuDuzUzuz::bonusStart() {
    m_FreeSpinWin = 0;
    m_TrapMarks = {};
    // Both lists start afresh, so that the first fall and the first fixing both take kFirstTrap.
    m_ThrowTargets.clear();
    m_FixTargets.clear();
    bonusFirstFixedTrap();
}

// The middle cell is cleared at once, and the first trap falls into it.
void CZozizoDuDuzUzuz::bonusFirstFixedTrap() {
    if (CSlotIcon* shown = IconAt(kFirstTrap)) shown->setVisible(false);
    m_ThrowTargets.add(kFirstTrap);
    m_FixTargets.add(kFirstTrap);
    // The second delay counts from the fall, not from the start: 1.4 - 0.3 = 1.1 s. The fixing
    // thus comes 0.15 s before bonusMode_Process.
    runAction(sequence(delay(kFirstFall), call([this] { trapWildFix_throw(); }),
                       delay(kFirstFixing - kFirstFall), call([this] { trapWildFix_endThrow(); })));
    m_IsRestrictedPick = true;
    m_Steps.wait(kBeforeFreeSpins).runsOn().then([this] { bonusMode_Process(); }).runsOn();
}

}  // namespace zozizoduduzuzuz
