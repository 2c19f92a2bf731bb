// The multiplier wilds and the vampires: the wilds' extra is counted in first, then, after the full reels
// have shown what they do, the vampires' extra.
#include "titles/davuvoridor/machine.h"

#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace davuvoridor {

namespace {

// Frames from the score: the multiplier wilds' extra, and the full reels' stacks after it or, without it,
// sooner; the all-wins effects and the vampires' extra are counted from the stacks.
constexpr int kMultiFrames = 78;
constexpr int kStackFrames = 198;
constexpr int kStackFramesAlone = 179;
// Where no vampire won, the lines came long before the wilds' extra, which then puts the stages 20 frames
// further on for good.
constexpr int kStackFramesAfterWilds = 218;
constexpr int kAllWinsFrames = 40;
constexpr int kVampireFrames = 101;
constexpr int kMultiSoundFrames = 3;  // after the score, a multiplied win's showMulti
constexpr double kMultiPulse = 1.35;  // the counter's, 1.3 s after the wilds' extra
constexpr float kMultiPulseAfter = 1.3f;
constexpr int kStackDelay = 20;  // frames from the second phase to the stack effects of winning vampires
// Counted with the score's frame as their second, so the effects come 18 frames after it.
constexpr int kStackEffectFrames = kStackDelay - 2;
constexpr float kVampireLineDelay = 1;
constexpr float kCreditAfterLines = 1.5f;  // s from the score to the balance
constexpr float kCreditAfterWilds = 3;
constexpr float kCreditAfterVampires = 3.5f;  // more
constexpr float kAllWinsSound = 1;
constexpr int kHitFrameStands = 69;              // frames from the score, which counts its first
constexpr engine::Vec2 kHitFrameCorner{50, 38};  // from the cell's centre

enum class Stage { Stacks, AllWins, Vampires };

}  // namespace

void CDavuvorIdor::SoundNormalMulti() { PlayInstanceSound(Sound("showMulti")); }

void CDavuvorIdor::SoundBonusMulti() { PlayInstanceSound(Sound("bonusEndMulti")); }

std::optional<float> CDavuvorIdor::MultipliedCreditDelay() const {
    return (m_MultiWin > 0 ? kCreditAfterWilds : kCreditAfterLines) +
           (m_VampireWin > 0 ? kCreditAfterVampires : 0);
}

// The frames from the score to the line display, which comes after the stacks of winning vampires.
int CDavuvorIdor::LineDisplayFrames() const {
    const bool vampiresWon = VampiresWon();
    const float delay = vampiresWon ? kVampireLineDelay : m_Title.machine.hero.beforeLines;
    // The line display's step comes a frame before its wait would end.
    return (vampiresWon ? kStackEffectFrames : 0) +
           static_cast<int>(std::lround(delay * engine::kFramesPerSecond)) - 1;
}

bool CDavuvorIdor::VampiresWon() const {
    return std::ranges::any_of(m_Wins, [this](const slot::LineWin& win) {
        for (int reel = 0; reel < win.count; ++reel) {
            if (m_Window[{reel, GetYIndexByBetLine(win.line, reel)}] == Vampire) return true;
        }
        return false;
    });
}

// First the wilds' multipliers on the paying runs, then the vampires in three steps, each at its frame from
// the score.
std::vector<CSlotBaseHero::Handover> CDavuvorIdor::MultiHandovers() const {
    std::vector<Handover> shares;
    const int lines = LineDisplayFrames();
    const int stacks = m_MultiWin == 0 ? kStackFramesAlone
                       : VampiresWon() ? kStackFrames
                                       : kStackFramesAfterWilds;
    if (m_MultiWin > 0) {
        // Where winning vampires hold the lines back past the wilds' frame, the wilds come before them.
        const int shown =
            VampiresWon() ? kStackEffectFrames + LineDelayFrames(kVampireLineDelay, 0) : kMultiFrames;
        const int wildsFrames =
            shown > kMultiFrames ? kMultiFrames - shown : std::max(kMultiFrames - lines, 1);
        Handover wilds{m_MultiWin, {}, wildsFrames, "pumping", kMultiPulse, kMultiPulseAfter};
        for (const slot::LineWin& win : m_Wins) {
            for (int reel = 0; reel < win.count && win.multiplier > 1; ++reel) {
                const Cell cell{reel, GetYIndexByBetLine(win.line, reel)};
                if (slot::wildFactor(m_Window[cell]) > 0 &&
                    std::ranges::find(wilds.cells, cell) == wilds.cells.end())
                    wilds.cells.push_back(cell);
            }
        }
        shares.push_back(std::move(wilds));
    }
    if (m_VampireWin > 0) {
        // A later share's frames count from the very frame of the share before it.
        const int after = m_MultiWin > 0 ? std::max(kMultiFrames - 1, lines + 1) : lines;
        shares.push_back({0, {}, stacks - after, ""});
        shares.push_back({0, {}, kAllWinsFrames + 1, ""});
        shares.push_back({m_VampireWin, {}, kVampireFrames - kAllWinsFrames + 1, ""});
    }
    return shares;
}

void CDavuvorIdor::ShowPumping(const Handover& share) {
    if (!*share.sound && share.amount == 0) {
        const int stage = m_MultiReelIndex - 1 - (m_MultiWin > 0 ? 1 : 0);
        if (static_cast<Stage>(stage) == Stage::Stacks) {
            ClearBettingLine();
            RunFullReelEffects();
        } else {
            after(kAllWinsSound, [this] { SoundBonusMulti(); });
            for (int reel = 0; reel < kReels; ++reel) {
                if (!m_FullVampireReel[reel]) continue;
                createAllWinEffect(reel);
                RunAllWinEffect(reel);
            }
        }
    }
}

// The losers fade; each winning cell is framed a moment, and winning vampires show their stack a little
// later, the lines then waiting for them. The frames and the stacks stand beneath the won lines.
void CDavuvorIdor::LastDisplayReel() {
    CSlotBaseHero::LastDisplayReel();
    m_WinningVampireCount = {};
    m_PaylineDelay = m_Title.machine.hero.beforeLines;
    if (m_BaseWin <= 0) return;
    bool vampires = false;
    PlayInstanceSound(Sound("squre"));
    // One frame a cell, however many won lines cross it.
    std::vector<Cell> framed;
    for (const Cell cell : m_HitList) {
        if (std::ranges::find(framed, cell) != framed.end()) continue;
        framed.push_back(cell);
        if (CSlotIcon* frame = PlayAt(*m_EffectLow, HitFrame, cell, kHitFrameCorner))
            m_HitIcons.push_back(frame);
    }
    scheduleOnce("hitIcons", static_cast<float>(kHitFrameStands) / engine::kFramesPerSecond,
                 [this](float) { StopHitEffect(); });
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (m_Window[reel][row] == Vampire && IsHit({reel, row})) ++m_WinningVampireCount[reel];
        }
        vampires = vampires || m_WinningVampireCount[reel] > 0;
    }
    const bool multiplied =
        std::ranges::any_of(m_Wins, [](const slot::LineWin& win) { return win.multiplier > 1; });
    const bool plainWild =
        std::ranges::any_of(m_HitList, [this](Cell cell) { return m_Window[cell] == WildX1; });
    if (multiplied) {
        after(static_cast<float>(kMultiSoundFrames) / engine::kFramesPerSecond,
              [this] { SoundNormalMulti(); });
    } else if (plainWild) {
        SoundNormalMulti();
    }
    if (!vampires) return;
    m_PaylineDelay = kVampireLineDelay;
    // The effects come on the stack step's 20th count, and the lines' wait counts from that very frame.
    m_Steps.waitFrames(kStackEffectFrames).runsOn();
    scheduleOnce("stackEffects", static_cast<float>(kStackEffectFrames) / engine::kFramesPerSecond,
                 [this](float) { RunStackEffects(); });
}

// Each reel whose vampires won shows them as a stack of two, three or four.
void CDavuvorIdor::RunStackEffects() {
    for (int reel = 0; reel < kReels; ++reel) {
        if (m_WinningVampireCount[reel] == 0) continue;
        const std::vector<Cell> cells = m_Window.find(Vampire);
        int lowest = kRows;
        int count = 0;
        for (const Cell cell : cells) {
            if (cell.reel != reel) continue;
            lowest = std::min(lowest, cell.row);
            ++count;
        }
        if (lowest >= kRows - 1 || count < 2) continue;
        createVampireHitEffect(reel, lowest, count - 1);
        RunVampireHitEffect(reel, lowest, count - 1);
    }
}

void CDavuvorIdor::RunFullReelEffects() {
    for (int reel = 0; reel < kReels; ++reel) {
        if (!m_FullVampireReel[reel] || m_WinningVampireCount[reel] > 0) continue;
        createVampireHitEffect(reel, 0, 3);
        RunVampireHitEffect(reel, 0, 3);
    }
}

// Type 1, 2 and 3: a stack of two, three and four vampires from `row` up.
void CDavuvorIdor::createVampireHitEffect(int reel, int row, int type) {
    if (type < 1 || type > 3 || row < 0 || row >= kRows - 1) return;
    const int id = type == 3 && m_FreeSpinMode ? FullVampireBonusHit : TwoVampiresHit + type - 1;
    const engine::Ref<CSlotIcon> made = CreateNewIconById(id);
    if (!made) return;
    const engine::Vec2 low = m_Layout.cellInWindow({reel, row});
    const engine::Vec2 high = m_Layout.cellInWindow({reel, row + type});
    CSlotIcon*& slot = m_StackHits[reel][row];
    if (slot) slot->removeFromParent();
    slot = m_EffectLow->addAt(made, (low + high) * 0.5f);
    slot->setAnchorPoint({0.5f, 0.5f});
    slot->setVisible(false);
}

void CDavuvorIdor::RunVampireHitEffect(int reel, int row, int /*type*/, bool /*keepBaseLook*/) {
    if (row < 0 || row >= kRows - 1) return;
    if (CSlotIcon* effect = m_StackHits[reel][row]) {
        effect->setVisible(true);
        effect->StartAnimationOnce();
    }
}

void CDavuvorIdor::CleanVampireHitEffect() {
    for (auto& reel : m_StackHits) {
        for (CSlotIcon* effect : reel) {
            if (effect) effect->setVisible(false);
        }
    }
    for (auto* effects : {&m_AllWinsEffects, &m_EntireWinEffects}) {
        for (CSlotIcon* effect : *effects) {
            if (effect) effect->setVisible(false);
        }
    }
}

void CDavuvorIdor::removeVampireHitEffect() {
    for (auto& reel : m_StackHits) {
        for (CSlotIcon*& effect : reel) {
            if (effect) effect->removeFromParent();
            effect = nullptr;
        }
    }
    for (int kind = 1; kind <= 4; ++kind)
        removeCache(engine::format("icon_Davuvor Idor_Stackedvampire_hit%d", kind));
    engine::TextureCache::instance().purge();
}

void CDavuvorIdor::StopHitEffect() {
    for (const engine::WeakRef<CSlotIcon>& icon : std::exchange(m_HitIcons, {})) {
        if (!icon) continue;
        icon->setVisible(false);
        icon->StopAnimation();
        icon->removeFromParent();
    }
}

void CDavuvorIdor::createAllWinEffect(int reel) {
    CSlotIcon*& effect = m_AllWinsEffects[reel];
    if (effect) effect->removeFromParent();
    effect = PlayAt(*m_EffectHigh, AllWins, {reel, kRows / 2}, {0, -m_Layout.cell.height / 2});
    if (effect) effect->setVisible(false);
}

void CDavuvorIdor::RunAllWinEffect(int reel) {
    if (CSlotIcon* effect = m_AllWinsEffects[reel]) {
        effect->setVisible(true);
        effect->StartAnimationOnce();
    }
}

void CDavuvorIdor::createEntireWinEffect(int reel) {
    CSlotIcon*& effect = m_EntireWinEffects[reel];
    if (effect) effect->removeFromParent();
    effect = PlayAt(*m_EffectHigh, EntireWin, {reel, kRows / 2}, {0, -m_Layout.cell.height / 2});
    if (effect) effect->setVisible(false);
}

void CDavuvorIdor::RunEntireWinEffect(int reel) {
    if (CSlotIcon* effect = m_EntireWinEffects[reel]) {
        effect->setVisible(true);
        effect->StartAnimationOnce();
    }
}

void CDavuvorIdor::removeAllWinEffect() {
    for (auto* effects : {&m_AllWinsEffects, &m_EntireWinEffects}) {
        for (CSlotIcon*& effect : *effects) {
            if (effect) effect->removeFromParent();
            effect = nullptr;
        }
    }
    removeCache("allwinsX2");
    removeCache("bonusentireX2");
    engine::TextureCache::instance().purge();
}

void CDavuvorIdor::removeCache(const std::string& name) const {
    engine::SpriteFrameCache::instance().removeSheet(Path(name + ".plist"));
}

}  // namespace davuvoridor
