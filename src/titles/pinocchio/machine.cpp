#include "titles/pinocchio/machine.h"

namespace pinocchio {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Geppetto, "icon_pinocchio_geppetto"},
    {Scatter, "icon_pinocchio_scatter"},
    {Puppet, "icon_pinocchio_puppet"},
    {Cricket, "icon_pinocchio_cricket"},
    {Fox, "icon_pinocchio_fox"},
    {Cat, "icon_pinocchio_cat"},
    {Donkey, "icon_pinocchio_donkey"},
    {Ace, "icon_pinocchio_a"},
    {King, "icon_pinocchio_k"},
    {Queen, "icon_pinocchio_q"},
    {Jack, "icon_pinocchio_j"},
    {PinocchioWild, "icon_pinocchio_human"},
    {Fairy, "icon_pinocchio_fairy"},
};

inline constexpr Table kOpening = inPlayOrder(kShowcase);

constexpr slot::MachineData kMachine{
    .strips = kOpening,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines25,
    .moduli = kModuli,
    .scatterThreshold = kScatterThreshold,
    .motion = {.speedDivisor = 3},
    .autoDelay = CPinocchio::kAutoDelay,
    .canFastSpin = true,
    .style = {.lineColor1 = {255, 255, 0, 204},
              .lineColor2 = {255, 255, 0, 204},
              .lineDrawer = true,
              .lineDepth = slot::kOverCabinetDepth,
              .betList = {.normalColor = {255, 209, 120}, .selectedColor = {255, 209, 120}, .fontSize = 30},
              .betButton = true},
};

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 6,
        // By the pages' numbers: 1 Geppetto, 2 the other wilds priced as him; then the symbols.
        .texts = {slot::jackpotRow(), slot::priced(2, Geppetto), slot::priced(Puppet, Jack, Puppet)},
        .columns = {{4, {1, 2}, 1, 22}, {5, slot::numbers(Puppet, Jack), 1, 25}},
        .color = {255, 248, 173},
    };
    static const slot::Title kTitle{
        .gameType = 35,
        .name = "Pinocchio",
        .folder = "pinocchio",
        .create = slot::sceneOf<CPinocchio>,
        .machine = kMachine,
        .preload = {"bg_back.png", "bg_front.png", "bg_menu.png", "paytablepage.png"},
        .payPages = &kPayPages,
    };
    return kTitle;
}

void CPinocchio::InitPost() {
    CSlotBase::InitPost();
    BuildOverlays();
    BuildBonus();
    ShowShowcase(false);
    PlayBackgroundMusic("bg.mp3");
}

Ref<CSlotIcon> CPinocchio::CreateNewIconById(int id) {
    const auto art = std::ranges::find(kSymbols, id, &slot::SymbolArt::id);
    if (art == std::end(kSymbols)) return nullptr;
    return CPinocchioIcon::create(m_Folder, art->name, id);
}

StripSet CPinocchio::CurrentStrips() const {
    return chooseStrips(m_showStartStrips, m_showBonusStartStrips, m_FreeSpinMode, m_paidSpinCount);
}

// Asked every frame; the strips are copied only when the set changes.
void CPinocchio::UpdateReelArray() {
    const StripSet set = CurrentStrips();
    if (m_loadedStrips == set) return;
    m_loadedStrips = set;
    static constexpr std::array<Table, 6> kInPlay{
        inPlayOrder(kShowcase), inPlayOrder(kBonusShowcase), inPlayOrder(kFreeSpin),
        inPlayOrder(kBase1),    inPlayOrder(kBase2),         inPlayOrder(kBase3),
    };
    CopyReelArray(kInPlay[static_cast<int>(set)]);
}

bool CPinocchio::RunReel() {
    if (m_fixWildBusy || m_multiplyBusy || m_scoring || m_freeSpinsWon || m_bonusTransition) return false;
    const bool freeSpin = m_FreeSpinMode;
    if (!CSlotBase::RunReel()) return false;
    m_AutoDelay = kAutoDelay;
    m_fixedWildReel = {};
    m_Held.clear();
    m_effectLayer->removeAllChildren();
    for (auto& reel : m_animalWilds) {
        for (auto& cell : reel) {
            for (const Ref<CSlotIcon>& wild : cell) {
                if (wild) wild->setVisible(false);
            }
        }
    }
    if (freeSpin) {
        if (m_FreeSpinLeft > 0) --m_FreeSpinLeft;
        ShowFreeSpinCount();
    } else {
        m_paidSpinCount = (m_paidSpinCount + 1) % kSetCycle;
    }
    m_showStartStrips = m_showBonusStartStrips = false;
    UpdateReelArray();
    return true;
}

void CPinocchio::OnReelLanded(int reel) {
    CSlotBase::OnReelLanded(reel);
    PlayInstanceSound("spin_stop.mp3");
}

// The line pays of m_Window. Unless `checkOnly` the rows' fairy multipliers are drawn first, and the hits,
// the jackpot and what the fairies add (m_fairyExtraWin) are recorded.
Money CPinocchio::CalculatePayout(bool checkOnly) {
    if (!checkOnly) {
        for (int& multiplier : m_rowMultiplier)
            multiplier = kFairyMultipliers[CMiscFunc::SafeRandom() % kFairyMultipliers.size()];
    }
    Money pay = 0;
    Money extra = 0;
    bool jackpot = false;
    for (int index = 0; const slot::PayLine& rows : ActiveLines()) {
        const LineRead read =
            readLine(slot::LineSymbols(m_Window, rows), rows, m_rowMultiplier, m_IsPartyMachine);
        pay += read.pay;
        extra += read.extra();
        jackpot |= read.jackpot;
        if (!checkOnly && read.isHit()) RecordLine(index, read.count);
        ++index;
    }
    if (!checkOnly) {
        m_IsJackpotWin = jackpot;
        m_fairyExtraWin = extra * m_LineBet;
    }
    return pay * m_LineBet;
}

Money CPinocchio::getPayOut(slot::Line line, int count) const {
    return payOf(line, count, m_IsPartyMachine).pay * m_LineBet;
}

void CPinocchio::CalculateScore() {
    m_scoring = true;
    m_stopTime = slot::nowMs();
    m_fixedWildShown = false;
    m_WinLines.clear();
    m_scatterCount = m_Window.count(Scatter);
    if (!ChangeWildCheck(false)) {
        SecondCalculate_Score();
        return;
    }
    CountFeature("wild_reels");
    m_fixedWildShown = true;
    m_fixWildBusy = true;
    m_fixWildFrame = 1;
    m_Steps.until([this] { return !PlayWildIcon(); }).then([this] { SecondCalculate_Score(); });
}

bool CPinocchio::ChangeWildCheck(bool checkOnly) {
    const std::array<bool, kReels> fixed = fixedWildReels(m_Window);
    const bool any = std::ranges::find(fixed, true) != fixed.end();
    if (!checkOnly) m_fixedWildReel = fixed;
    return any;
}

void CPinocchio::SecondCalculate_Score() {
    m_lineWin = EvaluateSpin();
    const Money total = m_lineWin + m_fairyExtraWin;
    m_freeSpinsWon = m_scatterCount >= kScatterThreshold && !m_FreeSpinMode;
    m_LastWin = total;
    ScoreWin(total);
    m_IsBigHitMission = CheckBigHitMission(total);
    if (m_freeSpinsWon) {
        for (const Cell cell : m_Window.find(Scatter)) pushBackInHitArray(cell.reel, cell.row);
    }
    DisplayWindow(m_lineWin > 0 ? kDimmed : kOpaque);
    showWinBettingLine();
    if (m_lineWin > 0) {
        PlayInstanceSound("win.mp3");
        DisplayWinMoney(m_lineWin);
    }
    if (m_fairyExtraWin > 0) {
        CountFeature("fairy");
        m_multiplyBusy = true;
        m_Steps.wait(2).then([this] { ShowMultiplied(); });
        m_Steps.wait(1.5f).then([this] { ShowMultipliedMoneyIncreasing(); });
        m_Steps.wait(2.5f).until([this] { return !IsWinCounting(); }).then([this] {
            afterMultiplyAnimation();
        });
    } else {
        m_Steps.then([this, total] { EndSettlement(total); });
    }
}

// A jackpot is shown by its popup, a big win otherwise; then the spin's win is credited and the free spins
// begin or end.
void CPinocchio::EndSettlement(Money total) {
    if (m_IsJackpotWin) {
        DisplayJackpotWin();
    } else if (m_IsBigHitMission) {
        ShareBigHit(total / m_LineBet);
    }
    m_Steps.then([this, total] {
        SettleWin();
        m_scoring = false;
        if (m_freeSpinsWon) {
            m_Steps.wait(1).then([this] { AwardFreeSpins(kFreeSpins); });
        } else if (m_FreeSpinMode && m_FreeSpinLeft <= 0) {
            DisplayBonusEnd();
        }
        m_Steps.then([this] { EndPinocchioSpin(); });
    });
}

// Auto-play's delay counts from the reels' stop: a second, 2.5 s more after a line win without fairies, 6 s
// more after a fairy's, 4 s more after the wild reels' show.
void CPinocchio::EndPinocchioSpin() {
    const std::int64_t since = slot::nowMs() - m_stopTime;
    const std::int64_t delay = kAutoDelay +
                               (m_fairyExtraWin > 0 ? kFairyDelay
                                : m_lineWin > 0     ? kWinDelay
                                                    : 0) +
                               (m_fixedWildShown ? kWildReelsDelay : 0);
    EndSpin();
    m_AutoDelay = static_cast<int>(std::max<std::int64_t>(delay - since, 0));
}

// "FREE SPIN" once fewer than two are left.
void CPinocchio::ShowFreeSpinCount() {
    m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, m_FreeSpinLeft >= 2);
}

void CPinocchio::ClearIconAnimations() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (CSlotIcon* icon = IconAt({reel, row})) {
                icon->setOpacity(kOpaque);
                icon->StopAnimation();
            }
        }
    }
}

Ref<CPinocchioIcon> CPinocchioIcon::create(std::string folder, std::string name, int id) {
    auto icon = make<CPinocchioIcon>(std::move(folder), std::move(name), id);
    icon->ShowFirstFrame(1);
    return icon;
}

void CPinocchioIcon::StartAnimation() {
    if (m_Id == Scatter || m_Id == PinocchioWild) {
        StartAnimationOnce();
    } else {
        StartIncreaseAnimation();
    }
}

}  // namespace pinocchio
