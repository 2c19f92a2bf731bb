#include "titles/dodezorivare/machine.h"

#include "core/misc_func.h"

namespace dodezorivare {

using namespace engine;

namespace {

constexpr int kFewestPicks = 2;
constexpr int kPickSpread = 3;  // two to four
constexpr int kRunners = 8;
constexpr int kScattersOut = 2;
constexpr int kLightFrame = 10;
constexpr float kLitFrame = 0.1f;  // the lit bonus symbol plays its frames once
constexpr int kRunFrame = 60;
constexpr int kFirstChange = 100;  // reel 5; each reel to the left 20 frames later
constexpr int kChangeGap = 20;
constexpr int kShakeEnd = 180;
constexpr int kShowEnd = 280;
constexpr int kShake = 5;

}  // namespace

// Before the lines are read: the free spins that the scatters give.
void CDodezOrivare::ChangeWindow() {
    if (!m_FreeSpinMode) m_awardedSpins = freeSpinsFor(m_Window.count(Scatter));
}

void CDodezOrivare::CheckAndChangeByBonusSymbol() {
    std::vector<Cell> candidates;
    std::vector<Cell> bonuses;
    int onFirstReels = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int symbol = m_Window[reel][row];
            if (symbol == Bonus) bonuses.push_back({reel, row});
            if (isRunCandidate(symbol)) {
                candidates.push_back({reel, row});
                onFirstReels += reel < kReels - 1;
            }
        }
    }
    if (bonuses.empty() || candidates.empty()) return;
    m_bisonRunActive = true;
    m_landedWindow = m_Window;
    m_changedCells = bonuses;
    int picks =
        std::min<int>(std::ssize(candidates), kFewestPicks + CMiscFunc::GetRandomIntUnder(kPickSpread));
    bool allowLastReel = onFirstReels <= 0 || onFirstReels < picks;
    while (picks > 0 && !candidates.empty()) {
        int j = CMiscFunc::GetRandomIntUnder(static_cast<int>(candidates.size()));
        while (!allowLastReel && candidates[j].reel == kReels - 1)
            j = CMiscFunc::GetRandomIntUnder(static_cast<int>(candidates.size()));
        m_changedCells.push_back(candidates[j]);
        candidates.erase(candidates.begin() + j);
        --picks;
        --onFirstReels;
        allowLastReel = onFirstReels <= 0 || picks > onFirstReels;
    }
    for (const Cell cell : m_changedCells) m_Window[cell] = BuffaloWild;
}

// The bonus symbol lights, the cabinet shakes under eight bison, and the changed cells turn into buffalo
// wilds reel by reel from the right; the lines are shown once the dust has settled.
void CDodezOrivare::RunFeature() {
    if (!m_bisonRunActive) return;
    CountFeature("bison_run");
    // Its first frame, the one the reels came to rest on, is the show's second.
    m_Steps.until([this, frame = 1]() mutable { return processSymbolChange(++frame); })
        .runsOn(m_Title.machine.hero.payoutRunsOn);
}

// One frame of the show; true once it is over. Until then the reels show the symbols as they landed, the
// changed cells under their change pictures.
bool CDodezOrivare::processSymbolChange(int frame) {
    if (frame == kScattersOut) {
        stopScatterAppearEffect();
    }
    if (frame == kLightFrame) {
        std::swap(m_Window, m_landedWindow);
        playSpecificIcon(Bonus);
        std::swap(m_Window, m_landedWindow);
        PlayInstanceSound("HitBonus.mp3");
    }
    if (frame == kRunFrame) {
        PlayInstanceSound("Bonus_BisonRun.mp3");
        createBisonRunEffect();
        playBisonRunEffect();
    }
    for (int reel = kReels - 1; reel >= 0; --reel) {
        if (frame == kFirstChange + (kReels - 1 - reel) * kChangeGap) ReelSymbolChange(reel);
    }
    if (frame > kRunFrame && frame < kShakeEnd) {
        m_MachineLayer->setPosition(m_machineHome + Vec2{float(CMiscFunc::SafeRandom() % kShake),
                                                         float(CMiscFunc::SafeRandom() % kShake)});
    } else if (frame == kShakeEnd) {
        m_MachineLayer->setPosition(m_machineHome);
    }
    // What draws over the win counter shakes with the cabinet.
    if (frame > kRunFrame && frame <= kShakeEnd)
        m_OverCounter->setPosition(m_MachineLayer->position() - m_machineHome);
    if (frame < kShowEnd) return false;
    removeBisonRunEffect();
    removeChangeBonusHighSymbol();
    RestoreSymbol();
    RecordWins(m_Wins);  // the lit bonus symbols were the hits while it ran; the lines' are read from here
    return true;
}

void CDodezOrivare::playSpecificIcon(int id) {
    FadeAllBut(id, {Ace, King, Queen, Jack});  // the letters all but vanish
    for (const Cell cell : m_HitList) {
        if (CSlotIcon* lit = IconAt(cell)) lit->StartAnimationOnce(kLitFrame);
    }
}

// Eight bison, hidden until the run plays, each on a row of its own. They start inside the window's left
// edge: our runner picture passes its bison across its own 240 points, so placed further left it would run
// off the screen unseen. The rows come down 60 apart from just under the window's top, so that the lowest
// ends at the window's bottom edge: from 290 they would take the last two under the menu bar and off the
// screen.
void CDodezOrivare::createBisonRunEffect() {
    for (int k = 0; k < kRunners; ++k) {
        const Ref<CSlotIcon> runner = CreateNewIconById(BisonRunner);
        if (!runner) continue;
        auto* placed = m_EffectHigh->addAt(runner, {float(CMiscFunc::SafeRandom() % kRunners * 20 + 60),
                                                    float(m_Layout.window.height - 60 - 60 * k)});
        placed->setVisible(false);
        m_bisonRunners.push_back(placed);
    }
}

void CDodezOrivare::playBisonRunEffect() {
    for (CSlotIcon* runner : m_bisonRunners) {
        runner->setVisible(true);
        runner->StartAnimationOnce();
    }
}

void CDodezOrivare::removeBisonRunEffect() {
    for (CSlotIcon* runner : m_bisonRunners) {
        runner->StopAnimation();
        runner->removeFromParent();
    }
    m_bisonRunners.clear();
}

void CDodezOrivare::ReelSymbolChange(int reel) {
    bool made = false;
    int slot = 0;
    for (const Cell cell : m_changedCells) {
        if (cell.reel != reel) continue;
        made = createAndPlayChangeBonusHighSymbol(slot++, cell.reel, cell.row) || made;
    }
    if (made) PlayInstanceSound("ChangeHighSymbolWild.mp3");
}

// Each changed cell has a change sprite of its own, which goes as the run ends.
bool CDodezOrivare::createAndPlayChangeBonusHighSymbol(int /*slot*/, int reel, int row) {
    CSlotIcon* change = PlayAt(*m_EffectHigh, RunChange, {reel, row});
    if (change) m_changeSprites.push_back(change);
    return change != nullptr;
}

void CDodezOrivare::removeChangeBonusHighSymbol() {
    for (CSlotIcon* change : m_changeSprites) {
        change->StopAnimation();
        change->removeFromParent();
    }
    m_changeSprites.clear();
}

void CDodezOrivare::RestoreSymbol() {
    m_EffectHigh->removeAllChildren();
    m_reelWaitSprites = {};
    m_scatterAppear.clear();
    m_bisonRunners.clear();
    m_changeSprites.clear();
    SetReelOpacity(kOpaque);
}

}  // namespace dodezorivare
