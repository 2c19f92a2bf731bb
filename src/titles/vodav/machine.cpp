#include "titles/vodav/machine.h"

#include "core/win_ratio.h"

namespace vodav {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_vodav_jackpot"},  {Scatter, "icon_vodav_scatter"},
    {Vodav, "icon_vodav_vodav"},      {Heart, "icon_vodav_heart"},
    {Smile, "icon_vodav_smile"},      {Promise, "icon_vodav_promise"},
    {Tear, "icon_vodav_tear"},        {Ace, "icon_vodav_a"},
    {King, "icon_vodav_k"},           {Queen, "icon_vodav_q"},
    {Jack, "icon_vodav_j"},           {Rose, "icon_vodav_multiwild"},
    {WildX1, "icon_vodav_multiwild"}, {WildX2, "icon_vodav_multiwild"},
    {WildX3, "icon_vodav_multiwild"}, {WildX4, "icon_vodav_multiwild"},
    {WildX8, "icon_vodav_multiwild"},
};

constexpr slot::MachineData kMachine{
    .strips = kOpeningStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines25,
    .moduli = kModuli,
    .scatterThreshold = kScattersToTrigger,
    .motion = {},  // a running reel is drawn a third of the reels' pitch across lower at each frame
    .style = {.lineColor1 = {255, 255, 255, 255},
              .lineColor2 = {0, 0, 255, 255},
              .lineDrawer = true,
              .lineDepth = slot::kOverCabinetDepth,
              .betList = {.normalColor = {255, 255, 255}, .selectedColor = {224, 225, 158}},
              .betButton = false,
              .appBetArea = true},
};

constexpr Color kWhite{255, 255, 255};
constexpr Color kGrey{80, 80, 80};

// Reels 1, 2 and 3 hold the scatters; a reel greets its own when those before it showed theirs.
constexpr int kFirstScatterReel = 1;
constexpr int kLastScatterReel = 3;

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 4,
        // By the pages' numbers: 1 the jackpot, 2 and 3 priced as it; then the symbols from the vodav down.
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, Jackpot),
                  slot::priced(4, 12, Vodav)},
        .columns = {{1, {1, 2, 3}, 1, 28}, {3, slot::numbers(4, 12), 1, 23}},
        .color = {255, 255, 255},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 30,
        .create = CVodav::scene,
        .machine = kMachine,
        .preload = {"bg_back.png", "bg_front.png", "icon_vodav_a.png", "icon_vodav_heart.png",
                    "icon_vodav_j.png", "icon_vodav_jackpot.png", "icon_vodav_k.png",
                    "icon_vodav_multiwild.png", "icon_vodav_promise.png", "icon_vodav_q.png",
                    "icon_vodav_scatter.png", "icon_vodav_smile.png", "icon_vodav_tear.png",
                    "icon_vodav_vodav.png", "icon_vodav_superwild.png"},
        .defaultRatios = {106, 100},
        .payPages = &kPayPages,
        // The reels run silently, heard only as they stop; a symbol made new for a winning cell stays still;
        // ModifyReelStatus credits the line win after a jackpot.
        .quirks = {.silentSpin = true, .newIconsStill = true, .lineWinAfterJackpot = true},
    });
    return kTitle;
}

Ref<CVodav> CVodav::create(const slot::Title& own) { return slot::opened<CVodav>(own); }

void CVodav::InitVal() {
    CSlotBase::InitVal();
    CopyReelArray(kOpeningStrips);
    m_StripsStale = true;
}

void CVodav::InitPost() {
    CSlotBase::InitPost();
    m_BetList->SetBetFontSize(35);
    BuildLines();
    BuildBonus();
    UpdateReelArrayFake();
    initWild();
    PlayBackgroundMusic("Bgm.mp3");
}

void CVodav::OnEnterFrame() {
    // Before each free spin, not before the respins it owes: two roses drop, and the spin follows.
    const bool freeSpinDue = m_FreeSpinMode && m_FreeSpinLeft > 0 && !m_IsSpecialMode && !m_IsBonusWildStep;
    if (freeSpinDue && !CheckPopupList() && m_IsLogin && IsCanAutoRun() &&
        slot::nowMs() - m_LastStopTime > m_AutoDelay) {
        MakeBonusWild();
    }
    CSlotBase::OnEnterFrame();
    // At rest with auto-play off, the lines that the payout walk restyled take their usual colours again. The
    // controls come back with the framework's rest, not while a respin waits: the respin is free and pays at
    // the line bet of the spin that owed it, so a bet raised in between would be paid without being staked.
    const bool idle = !m_IsAuto && !CSlotBase::IsBusy() && m_LastStopTime > 0 && !IsWinCounting() &&
                      !m_BetList->isVisible() && !CheckPopupList();
    if (idle && m_WinLineDrawer) m_WinLineDrawer->setAllLineColor(m_LineColor1, m_LineColor2);
}

// The roses of the strips in play take this spin's values. The strips change only when those do or the mode
// does, so that nothing is copied in the frames between.
void CVodav::UpdateReelArray() {
    const bool free = m_FreeSpinMode;
    if (!m_StripsStale && m_StripsAreFree == free) return;
    m_StripsStale = false;
    m_StripsAreFree = free;
    const Table strips = withRoses(PlayStrips(), m_RoseValue);
    CopyReelArray(strips);
}

void CVodav::UpdateReelArrayFake() {
    static constexpr Table kFreeSpinDisplay = freeSpinDisplayStrips();
    CopyReelArray(m_FreeSpinMode ? kFreeSpinDisplay : kDisplayStrips);
    m_StripsStale = true;
    m_Held.clear();
    ClearBettingLine();
    for (CSlotIcon* icon : m_SuperWild) icon->setVisible(false);
    m_HitList.clear();
    m_WinLines.clear();
    hideWinCoin();
    m_ReelPos = {};
    ClearReelColor();
    RedisplayReel();
}

bool CVodav::RunReel() {
    const bool respin = m_IsSpecialMode;
    if (!CSlotBase::RunReel()) return false;
    m_KeepsSubSprites = true;
    m_IsBonusWildStep = false;
    m_PayoutCursor = {};
    if (!respin) {
        for (auto& reel : m_RoseValue) std::ranges::generate(reel, [this] { return DrawRoseValue(); });
        m_StripsStale = true;
        m_WildRow.fill(-1);
        for (CSlotIcon* icon : m_SuperWild) {
            icon->StopAnimation();
            icon->setVisible(false);
        }
        if (m_FreeSpinMode && m_FreeSpinLeft > 0) {
            --m_FreeSpinLeft;
            m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
            if (m_FreeSpinLeft < 2) m_FreeSpinPanel->SetChangeTextImage(m_Folder, true);
        }
    }
    HoldRandomWilds();
    ClearReelColor();
    // At rest and unlit as the spin starts, whichever frame it starts in.
    RedisplayReel();
    m_BaseAward = m_MultiExtra = 0;
    m_LineExtra = {};
    m_MultiCells.clear();
    // The icons of the spin before that are not on show again go once the reels are under way: each
    // multi-wild value wears a picture of its own, so they would pile up otherwise.
    constexpr float kPoolClearAfter = 0.5f;
    if (!respin && !m_FreeSpinMode && m_PaidSpinCount != 1)
        after(kPoolClearAfter, [this] { ClearIconPool(); });
    return true;
}

// The spin button never hurries these reels, so the framework's cycle runs them as it stands: its steering
// asks ControlJackpotRetry and IsControlWinningRate, and each stop's sound comes from playSpinStopSound.
void CVodav::GenerateNextReel() { CSlotBase::GenerateNextReel(); }

// The values that a rose draws from.
void CVodav::initWild() { m_RoseValueTable = kRoseValues; }

int CVodav::DrawRoseValue() const {
    return m_RoseValueTable[core::random().next() % m_RoseValueTable.size()];
}

// A dropped rose counts in the window as its multi-wild, but the reels go on showing their own symbols
// beneath it, running through its cell or at rest; a reel held for a respin shows what it held.
void CVodav::DisplayReel(const Stops& stops, const Offsets& offsets) {
    const slot::HeldCells held = m_Held;
    for (int reel = 0; reel < kReels; ++reel) {
        const bool heldReel = held.holdsReel(reel, kRows);
        for (int row = 0; row < kRows; ++row) {
            if (m_RandomWildValue[reel][row] == 0) continue;
            if (heldReel) {
                m_Held.hold({reel, row}, m_UnderRose[reel][row]);
            } else {
                m_Held.release({reel, row});
            }
        }
    }
    if (m_IsSpecialMode) {
        RespinDisplayReel(stops, offsets);
    } else {
        CSlotBase::DisplayReel(stops, offsets);
    }
    m_Held = held;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (const int value = m_RandomWildValue[reel][row]; value != 0) m_Window[reel][row] = value;
        }
    }
}

void CVodav::RespinDisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBase::DisplayReel(stops, offsets);
}

// The pool hands the same icon out again, in the window too, so what it wears is hidden above the window and
// shown again wherever else it is drawn.
void CVodav::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBase::reelIconSetting(icon, layer, cell, offset);
    const bool worn = m_KeepsSubSprites || cell.row < kRows;
    for (const auto& child : icon.childrenView()) {
        if (child->isVisible() != worn) child->setVisible(worn);
    }
}

// The dropped roses stand over the window for as long as they lie; in a respin the reels that showed a
// multi-wild stand still with what they showed.
void CVodav::HoldRandomWilds() {
    slot::HeldCells held;
    if (m_IsSpecialMode) {
        const slot::Window strips = m_ReelArray.window(m_ReelPos, kRows);
        for (int reel = 0; reel < kReels; ++reel) {
            if (m_WildRow[reel] < 0) continue;
            held.holdReel(reel, m_Window);
            for (int row = 0; row < kRows; ++row) m_UnderRose[reel][row] = strips[reel][row];
        }
    }
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int value = m_RandomWildValue[reel][row];
            if (value != 0) held.hold({reel, row}, value, multiplierOf(value));
        }
    }
    m_Held = held;
}

void CVodav::TakeRoomValues(const slot::LoginData& login) {
    CSlotBase::TakeRoomValues(login);
    m_IsJackpotRatioAdjusted = CWinRatio::sharedInstance()->IsSlotJackpotRatioAjust(login.jackpotCheckValue,
                                                                                    login.jackpotCheckTotal);
}

// Jackpots are sought and thinned first, and the win rate is steered after them whatever they found. The
// machine of a jackpot party thins them only where the player's jackpots ask for it.
bool CVodav::ControlJackpotRetry(Stops& targets) {
    slot::JackpotOdds odds = GetJackpotOdds(m_PartyCut);
    if (m_IsPartyMachine && !m_IsJackpotRatioAdjusted) odds.divisor = 1;
    slot::steerJackpot(OutcomeAt(targets), odds, core::random());
    return false;
}

// Also in respins and while the free spins' last result is out; not while free spins are left.
bool CVodav::IsControlWinningRate() { return m_FreeSpinLeft <= 0; }

// Read from the strips at the stops, with what the held reels of a respin show over them: the window of a
// reel that stops in this frame is only drawn after its sound.
int CVodav::CheckScatter(int reel) {
    if (reel < kFirstScatterReel || reel > kLastScatterReel) return 0;
    const slot::Window shown = WindowAt(m_ReelPos);
    for (int earlier = kFirstScatterReel; earlier <= reel; ++earlier) {
        bool shows = false;
        for (int row = 0; row < kRows; ++row) {
            shows |= shown[earlier][row] == Scatter && m_RandomWildValue[earlier][row] == 0;
        }
        if (!shows) return 0;
    }
    return 1;
}

void CVodav::playSpinStopSound(int reel) {
    if (!m_ReelStopped[reel]) return;
    m_ReelStopped[reel] = 0;
    PlayInstanceSound(CheckScatter(reel) ? "scatter.mp3" : "spin_stop.mp3");
}

int CVodav::MultiWildCount() const {
    int count = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) count += isMultiWild(m_Window[reel][row]);
    }
    return count;
}

bool CVodav::CheckIfJackPot(const Stops& targets) {
    const slot::Window window = WindowAt(targets);
    return std::ranges::any_of(ActiveLines(), [&](const slot::PayLine& rows) {
        return readLine(slot::LineSymbols(window, rows), m_IsPartyMachine).jackpot;
    });
}

// Each line pays the better of its two reads; what its multi-wilds add is shared among them, the first
// adding m - 1 of its pays and each later one m, to be counted in cell by cell.
Money CVodav::CalculatePayout(bool checkOnly) {
    slot::LineWins wins;
    bool jackpot = false;
    std::array<Money, 25> lineExtra{};
    for (int index = 0; const slot::PayLine& rows : ActiveLines()) {
        const slot::LineSymbols symbols(m_Window, rows);
        const LineRead read = readLine(symbols, m_IsPartyMachine);
        jackpot |= read.jackpot;
        if (read.pay > 0 || read.jackpot) {
            const int sum = read.multiplierSum();
            wins.add(index, {read.symbol, read.count, std::max(sum, 1), read.pay});
            if (sum > 0) lineExtra[index] = (read.total() - read.pay) * m_LineBet;
        }
        if (!checkOnly && read.isHit()) RecordLine(index, read.count);
        ++index;
    }
    const Money award = wins.pay() * m_LineBet;
    if (checkOnly) return award;
    m_IsJackpotWin = jackpot;
    m_LineExtra = lineExtra;
    m_MultiCells =
        slot::multiplierMoney(m_Window, ActiveLines(), wins, {}, m_LineBet, slot::RowOrder::BottomUp,
                              slot::Split::Added, [this](Cell cell) { return multiplierOf(m_Window[cell]); });
    m_BaseAward = award;
    m_MultiExtra = NumListSum(m_LineExtra);
    return award;
}

Money CVodav::getPayOut(slot::Line line, int count, slot::Line own) {
    LineRead read{line[0], count};
    read = priceRead(read, own, m_IsPartyMachine);
    if (read.jackpot) m_IsJackpotWin = true;
    return read.pay * m_LineBet;
}

// The pay table's: five jackpots are the jackpot.
Money CVodav::getPayOut(slot::Line line, int count) const {
    const LineRead read = priceRead({line[0], count}, line, m_IsPartyMachine);
    return read.pay * m_LineBet;
}

Money CVodav::NumListSum(std::span<const Money> values) {
    Money sum = 0;
    for (const Money value : values) sum += value;
    return sum;
}

CSlotIcon* CVodav::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    return CSlotBase::GetIconObjectByID(id, animate, alwaysNew);
}

// A multi-wild above x1 wears its multiplier.
Ref<CSlotIcon> CVodav::CreateNewIconById(int id) {
    Ref<CSlotIcon> icon = CSlotBase::CreateNewIconById(id);
    if (!icon || id <= WildX1) return icon;
    const Vec2 pitch = m_Layout.pitch();
    icon->addAt(Sprite::create(Path(GetWildSubIcon(id))), {pitch.x / 2, pitch.y / 4});
    return icon;
}

std::string CVodav::GetWildSubIcon(int id) {
    return id > WildX1 && id <= WildX8 ? format("multisub_%d.png", multiplierOf(id)) : std::string();
}

std::string CVodav::GetWildIcon(int id) {
    constexpr std::array<int, 5> kShown{1, 2, 3, 4, 8};
    return id >= WildX1 && id <= WildX8 ? format("multi_vodav_%02d.png", kShown[id - WildX1]) : std::string();
}

void CVodav::SetSlotIconColor(CSlotIcon& icon, Color color) {
    icon.setColor(color);
    for (const auto& child : icon.children()) child->setColor(color);
}

void CVodav::ClearReelColor() {
    m_IconPool.forEach([](CSlotIcon& icon) {
        if (icon.color() != kWhite) SetSlotIconColor(icon, kWhite);
    });
}

void CVodav::DarkenReelColor() {
    m_IconPool.forEach([](CSlotIcon& icon) {
        if (icon.m_IsInUse) SetSlotIconColor(icon, kGrey);
    });
}

}  // namespace vodav
