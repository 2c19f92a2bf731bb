// The show after scoring: the zombie pulses and its infection spreads over the ring, the infected symbols
// turn into their wild forms, the line pay shows, and after a pause what the zombie multiplies is counted in
// as one lump, with its multiplier pumping on it.
#include <array>

#include "titles/davududuvaz/machine.h"

namespace davududuvaz {

namespace {

constexpr float kBeforeArea = 1.0f;
constexpr float kBeforeInfection = 0.3f;
constexpr float kAfterInfection = 1.0f;
constexpr float kPulse = 0.1f;
constexpr float kZombiePulse = 0.05f;  // a picture, while its infection spreads
constexpr float kMultiFrame = 0.1f;    // the plain and pumping multiplier, once
constexpr float kHitPulse = 0.05f;     // the multiplier that hit, on and on
constexpr int kFaded = CSlotBaseHero::kFaded;
// From the zombie pair's middle to its multiplier, by form: the plain one, the one that hit, and the pumping
// one, which the hit's and the pumping's pictures sit further right and up from.
constexpr std::array<engine::Vec2, 3> kMultiShift{{{-40, 30}, {-14, 51}, {-22, 44}}};

}  // namespace

CSlotIcon* CDavuduDuvaz::ZombieIcon() const {
    if (m_FreeSpinMode) return m_BonusWild;
    if (!m_Landing.landed) return nullptr;
    for (const int row : {m_Landing.row, m_Landing.row + 1}) {
        CSlotIcon* icon = row < kRows ? IconAt({kZombieReel, row}) : nullptr;
        if (icon && icon->isVisible()) return icon;
    }
    return nullptr;
}

engine::Vec2 CDavuduDuvaz::ZombieCentre() const {
    const int row = m_FreeSpinMode ? 1 : std::max(zombiePairRow(m_Window), 0);
    return (m_Layout.cellInWindow({kZombieReel, row}) + m_Layout.cellInWindow({kZombieReel, row + 1})) * 0.5f;
}

void CDavuduDuvaz::DisplayDirections() {
    m_Logic.SetWinStatus(m_LastWin > 0);
    for (CSlotIcon** highlight : {&m_ScatterHighlight1, &m_ScatterHighlight3}) {
        if (*highlight) (*highlight)->removeFromParent();
        *highlight = nullptr;
    }
    if (!m_Logic.ExistZombieWild()) return;
    if (CSlotIcon* zombie = ZombieIcon()) zombie->StartIncreaseAnimation(kZombiePulse);
    // Timed from the score and from the area's end, the show keeps its times under a popup.
    m_Steps.timed(kBeforeArea, [this] { AppearInfectionArea(); });
    m_Steps.until([this] { return !m_InfectionArea || m_InfectionArea->hasEnded(); })
        .runsOn()
        .then([this] { OnEndZombieArea(); })
        .runsOn();
    if (!m_Logic.IsSymbolToWildStatus()) return;
    m_Steps.timed(kBeforeInfection, [this] { OnZombieInfection(); });
    m_Steps.wait(kAfterInfection).runsOn();
}

void CDavuduDuvaz::AppearInfectionArea() {
    PlayInstanceSound("snd_symbol_wild.mp3");
    m_InfectionArea = m_EffectLayer->addAt(engine::make<CZombieInfectionArea>(), ZombieCentre(), 10);
    m_InfectionArea->play();
}

void CDavuduDuvaz::OnEndZombieArea() { HideInfectionArea(); }

void CDavuduDuvaz::HideInfectionArea() {
    if (CSlotIcon* zombie = ZombieIcon()) zombie->StopAnimation();
    if (!m_InfectionArea) return;
    m_InfectionArea->stop();
    m_InfectionArea->removeFromParent();
    m_InfectionArea = nullptr;
}

// The grave opens under the zombie and each infected symbol of its ring turns.
void CDavuduDuvaz::OnZombieInfection() {
    m_ChangeLayer->setVisible(true);
    PlayInstanceSound("snd_symbol_wild_graveout.mp3");
    if (const engine::Ref<CSlotIcon> grave = CreateNewIconById(ZombieInfection)) {
        m_Grave = m_EffectLayer->addAt(grave, ZombieCentre(), 7);
        m_Grave->setAnchorPoint({0.5f, 0.5f});
        m_Grave->StartAnimationOnce();
    }
    bool high = false;
    bool low = false;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (!m_Landing.infected[reel][row]) continue;
            const bool isHigh = m_Landing.window[reel][row] == InfectedHigh;
            (isHigh ? high : low) = true;
            if (CSlotIcon* landed = IconAt({reel, row}); landed && isHigh) landed->setVisible(false);
            PlayAt(*m_ChangeLayer, isHigh ? HighToWild : LowToWild, {reel, row});
        }
    }
    if (high) PlayInstanceSound("snd_symbol_high_to_wild.mp3");
    if (low) PlayInstanceSound("snd_symbol_low_to_wild.mp3");
}

// The final window: the infected symbols in their wild forms, the paying cells lit and the others faded on a
// win. The second phase asks for it by way of the win-status step, which draws it here.
void CDavuduDuvaz::LastDisplayReel() {
    if (!m_InWinStatus) return OnProcWinStatus();
    ClearReel4();
    m_ZombieOnWin = false;
    for (const Cell cell : m_HitList) {
        if (isZombie(m_Window[cell]) || m_FreeSpinMode) m_ZombieOnWin = true;
    }
    DisplayWindow(m_Logic.IsWinStatus() ? kFaded : kOpaque);
    LightPairsFromBelow();
    for (const Cell cell : m_Held.cells()) {
        if (CSlotIcon* icon = IconAt(cell)) icon->setVisible(false);
    }
    if (m_BonusWild) m_BonusWild->setOpacity(m_Logic.IsWinStatus() && !m_ZombieOnWin ? kFaded : kOpaque);
    ShowInfectedLowHits();
    PlayPaylineSounds();
}

// A pair drawn by its upper cell lights when a line pays through its lower cell alone.
void CDavuduDuvaz::LightPairsFromBelow() {
    for (const Cell lower : m_HitList) {
        const Cell upper{lower.reel, lower.row + 1};
        const int kind = stackKind(m_Window[lower]);
        if (kind == 0 || upper.row >= kRows || IsHit(upper) || stackKind(m_Window[upper]) != kind ||
            StackKindAt({lower.reel, lower.row - 1}) == kind)
            continue;
        CSlotIcon* icon = IconAt(upper);
        if (!icon) continue;
        icon->setOpacity(kOpaque);
        icon->m_IsAnimating = true;
        AnimateIcon(*icon);
    }
}

// The spin's win status: the final window, and a zombie on a paying line that infected shows its multiplier.
void CDavuduDuvaz::OnProcWinStatus() {
    m_InWinStatus = true;
    LastDisplayReel();
    m_InWinStatus = false;
    // A lump still to come keeps the spin, auto and bet controls off until it is on the counter; a lock that
    // the free spins hold is theirs.
    if (m_MultiplierBonus > 0 && !m_Handovers.empty() && !m_IsControlsLocked) {
        m_LockedForLump = true;
        LockControls(true);
    }
    // Only a zombie that infected shows its multiplier now; any other waits for the lump's count.
    if (!m_Logic.IsSymbolToWildStatus()) return;
    // The grave has done its work once the symbols stand in their wild forms.
    if (m_Grave) {
        m_Grave->StopAnimation();
        m_Grave->setVisible(false);
    }
    if (!m_ZombieOnWin) return;
    if (CSlotIcon* zombie = ZombieIcon()) zombie->StartIncreaseAnimation(kPulse);
    ShowMultiIcon(0);
    PlayInstanceSound("snd_symbol_wild_x.mp3");
}

// An infected low symbol that pays shows the hit picture of its wild form, pulsing, in its place.
void CDavuduDuvaz::ShowInfectedLowHits() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const Cell cell{reel, row};
            if (!m_Landing.infected[reel][row] || m_Window[cell] == InfectedHigh || !IsHit(cell)) continue;
            const engine::Ref<CSlotIcon> made = CreateNewIconById(WildHit);
            if (!made) continue;
            CSlotIcon* hit = m_ChangeLayer->addAt(made, m_Layout.cellInWindow(cell));
            hit->setAnchorPoint({0.5f, 0.5f});
            hit->StartIncreaseAnimation(kPulse);
            if (CSlotIcon* icon = IconAt(cell)) icon->setVisible(false);
        }
    }
}

// A lit wild rings, and so does a stacked high symbol that its pair's lower cell lights, as the reels show
// what they landed on.
void CDavuduDuvaz::PlayPaylineSounds() {
    const slot::Window landed = WindowAt(m_ReelPos);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < RowsOf(reel); ++row) {
            const int symbol = landed[reel][row];
            if (symbol == Wild && IsHit({reel, row})) PlayInstanceSound("snd_payline_wild.mp3");
            if (symbol == StackHigh && row > 0 && landed[reel][row - 1] == StackHigh &&
                IsHit({reel, row - 1}))
                PlayInstanceSound("snd_payline_high.mp3");
        }
    }
}

CSlotIcon* CDavuduDuvaz::GetMultiIcon(int multiplier, int form) {
    const int id = MultiPlain + 100 * form + (multiplier == 4 || multiplier == 8 ? multiplier : 2);
    const engine::Ref<CSlotIcon> made = CreateNewIconById(id);
    return made ? m_EffectLayer->addAt(made, ZombieCentre() + kMultiShift.at(form), 7) : nullptr;
}

// The plain and the pumping multiplier play once; the one that hit pulses on.
void CDavuduDuvaz::ShowMultiIcon(int form) {
    if (m_MultiIcon) m_MultiIcon->removeFromParent();
    m_MultiIcon = GetMultiIcon(m_Logic.GetMultiCount(), form);
    if (!m_MultiIcon) return;
    m_MultiIcon->setAnchorPoint({0.5f, 0.5f});
    form == 1 ? m_MultiIcon->StartIncreaseAnimation(kHitPulse) : m_MultiIcon->StartAnimationOnce(kMultiFrame);
}

// The zombie's whole extra at once, on the zombie's cells of the paying lines, to its own sound.
std::vector<CSlotBaseHero::Handover> CDavuduDuvaz::MultiHandovers() const {
    Handover lump{.amount = m_MultiplierBonus, .sound = ""};
    for (const Cell cell : m_HitList) {
        if (zombieFactor(m_Window[cell]) > 0 && std::ranges::find(lump.cells, cell) == lump.cells.end())
            lump.cells.push_back(cell);
    }
    return {lump};
}

void CDavuduDuvaz::ShowPumping(const Handover& /*share*/) {
    CountFeature("multiplier_lump");
    ShowMultiIcon(2);
    PlayInstanceSound("snd_symbol_wild_x.mp3");
}

// The coins ring at every step of the count, over the win's sound.
void CDavuduDuvaz::OnPumpStep() {
    if (m_WinSoundId != CSoundBase::kNoSound)
        core::sound().StopInstanceSound(std::exchange(m_WinSoundId, CSoundBase::kNoSound));
    PlayInstanceSound("snd_coin_x.mp3");
    ++m_PumpSteps;
}

// Once the lump is on the counter, the zombie's multiplier shows that it hit, before a big win's popup.
void CDavuduDuvaz::AtCountEnd() {
    if (std::exchange(m_LockedForLump, false)) LockControls(false);
    if (m_MultiplierBonus > 0) ShowMultiIcon(1);
    StartClosingBeneathABigWin();
}

}  // namespace davududuvaz
