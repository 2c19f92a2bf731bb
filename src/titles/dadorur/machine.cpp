/*
 * Assembles the title from its symbol, strip and pay tables, starts each spin and reads the money
 * off the stopped window. RunReel wipes the last result and deals the reels' multipliers before
 * anything is evaluated, because CalculatePayout reads them back through MultiplierAt.
 * CalculatePayout leaves the line pays in m_TotalLineWin and the multiplier wilds' part, split by
 * reel, in m_ReelMultiAward; CalculateScore and the count in wild_mode.cpp work on from those.
 */
#include "titles/dadorur/machine.h"

#include "engine/log.h"

namespace dadorur {

namespace {

// The frame stands over the console and the effect layer, beneath the held wilds.
constexpr int kFrontDepth = slot::kReelsDepth;

constexpr slot::SymbolArt kSymbols[]{
    {Wild, "icon_dadorur_wild"},
    {Scatter, "icon_dadorur_scatter"},
    {Sevens, "icon_dadorur_777"},
    {RaEye, "icon_dadorur_raheye"},
    {Eagle, "icon_dadorur_eagle"},
    {Beetle, "icon_dadorur_beetle"},
    {Ankh, "icon_dadorur_ankh"},
    {Cat, "icon_dadorur_cat"},
    {Bracelet, "icon_dadorur_bracelet"},
    {Snake, "icon_dadorur_snake"},
    {Lotus, "icon_dadorur_lotus"},
    {MultiWild, "icon_dadorur_multi_normal"},
    {HeldWild, "icon_dadorur_wild_multi_fix"},
};

// The strips named here are the opening ones; once UpdateReelArray runs, ModeStrips() chooses
// between the base game's and the free spins' tables.
constexpr slot::MachineData kMachine{
    .strips = kOpeningStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines25,
    .moduli = kModuli,
    .scatterThreshold = kScattersToTrigger,
    .motion = {.speedDivisor = 3},
    .style = {.lineColor1 = {255, 214, 90, 210},
              .lineDrawer = true,
              .freeSpinPanel = false,
              .lineDepth = slot::kOverCabinetDepth,
              .betList = {.normalColor = {92, 48, 8}},
              .betButton = false,
              .appBetArea = true},
};

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 5,
        // By the pages' numbers: 1 the wild, 2 the multiplier wild, priced as the wild; then the symbols.
        .texts = {slot::jackpotRow(), slot::priced(2, Wild), slot::priced(Sevens, Lotus, Sevens)},
        .columns = {{3, {1, 2}, 1, 35}, {4, slot::numbers(Sevens, Lotus), 1, 18}},
        .color = {255, 251, 203},
        .hasDecoration = true,
    };
    // The title keeps the address of kPayPages, so that table has to be static as well and stand
    // before this one.
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 21,
        .create = slot::sceneOf<CDadorur>,
        .machine = kMachine,
        .preload = slot::symbolPictures(kSymbols, {Scatter}),
        .defaultRatios = {95, 95},
        .payPages = &kPayPages,
        .quirks = {.silentSpin = true, .lineWinAfterJackpot = true},
    });
    return kTitle;
}

CDadorur::~CDadorur() { engine::logInfo("~CDadorur()"); }

void CDadorur::InitVal() { CSlotBase::InitVal(); }

// BuildFixIcons makes the icons and the image node that RunReel uses without a null test, so it
// must be done before the first spin.
void CDadorur::InitPost() {
    CSlotBase::InitPost();
    m_BgFront->setZOrder(kFrontDepth);
    BuildFixIcons();
    BuildBonus();
    PlayBackgroundMusic("bg.mp3");
}

// The window is always cut from the strips of the mode in play.
void CDadorur::UpdateReelArray() { CopyReelArray(ModeStrips()); }

bool CDadorur::RunReel() {
    // The held wilds are asked first, so that a refused start neither sets the base's spin going
    // nor clears the last result.
    if (AreHeldWildsShowing() || !CSlotBase::RunReel()) return false;
    if (m_BonusText->isVisible()) {
        m_BonusText->setVisible(false);
        m_BonusBg->setVisible(false);
    }
    if (m_AllWins) m_AllWins->setVisible(false);
    m_ReelMultiAward = {};
    m_MultiCells.clear();
    m_MultiImages->removeAllChildren();
    m_IsFreeSpin = m_FreeSpinMode && !m_IsBaseRespin;
    m_MultiWon = m_FreeSpinAwarded = false;  // the first free spin shows its count at once, as the others do
    // ModifyReelStatus lowers m_FreeSpinLeft only after the result, so the count shown is already
    // one less: 8 left shows 7. A respin uses up no free spin and leaves the count alone.
    if (m_IsFreeSpin && !m_IsSpecialMode) DisplayBonusCount(m_FreeSpinLeft - 1, false);
    m_Congratulation->setVisible(false);
    m_PayoutCounter->setVisible(false);
    // The last multipliers go in as well, since a reel without a wild on its strip would keep its
    // old one. From index 0 the base strips hold 1, 2, 2, 2 and 1 wilds: the middle reels get 2, 2
    // and 3, and the index moves on to 8.
    const Dealt dealt = dealMultipliers(ModeStrips(), m_FreeSpinMode ? kFreeSpinCycle : kCycle,
                                        m_MultiCycleIndex, m_ReelMulti);
    m_ReelMulti = dealt.multipliers;
    m_MultiCycleIndex = dealt.cycleIndex;
    // m_IsSpecialMode still tells what the previous result decided: when set, this spin is the
    // respin, and the held cells and their icons must stay.
    if (!m_IsSpecialMode) {
        m_Held.clear();
        for (auto& reel : m_FixIcon) {
            for (CSlotIcon* icon : reel) {
                icon->StopAnimation();
                icon->setVisible(false);
            }
        }
    } else {
        PlayInstanceSound("fixReelSound.mp3");
    }
    ClearBonusReel();
    return true;
}

CSlotIcon* CDadorur::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    // HeldWild comes right after MultiWild in the enum, so the upper bound is what shuts it out.
    if (id < Wild || id > MultiWild) return nullptr;
    return CSlotBase::GetIconObjectByID(id, animate, alwaysNew);
}

void CDadorur::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBase::DisplayReel(stops, offsets);
}

// The lines run through the cells' middles, from x 83 left of the window to 875 right of it.
void CDadorur::makeWinLineDrawer() {
    CSlotBase::makeWinLineDrawer();
    EndWinLinesAt(83, 875);
}

int CDadorur::MultiplierAt(Cell cell) const {
    if (m_Window[cell] != MultiWild) return 0;
    // The held value goes first because RunReel has dealt the reels new multipliers for the
    // respin.
    if (m_Held.isHeld(cell)) return m_Held[cell].multiplier;
    const int reel = cell.reel - kFirstMultiReel;
    return reel >= 0 && reel < kMultiReels ? m_ReelMulti[reel] : 0;
}

// The lines are read by the title's own chain. The extra of the multiplier wilds is not part of what this
// returns: it is counted in reel by reel.
Money CDadorur::CalculatePayout(bool checkOnly) {
    slot::LineWins wins;
    bool jackpot = false;
    for (int index = 0; const slot::PayLine& rows : ActiveLines()) {
        const slot::LineSymbols symbols(m_Window, rows);
        const LineRead read = readLine(symbols, m_IsPartyMachine, [&](int reel) {
            return MultiplierAt({reel, rows[reel]});
        });
        jackpot |= read.jackpot;
        if (read.pay > 0 || read.jackpot) {
            // Multipliers on a line add up: 2 and 3 make 5. A line with no multiplier wild sums to
            // 0 and is raised to 1.
            const int sum = read.multiplierSum();
            wins.add(index, {read.symbol, read.count, std::max(sum, 1), read.pay});
            if (!checkOnly && read.isHit()) RecordLine(index, read.count);
        }
        ++index;
    }
    // A mere check leaves before any member is written, so it can't disturb the result on show.
    if (checkOnly) return wins.pay() * m_LineBet;
    m_IsJackpotWin = jackpot;
    m_MultiCells =
        slot::multiplierMoney(m_Window, ActiveLines(), wins, {}, m_LineBet, slot::RowOrder::TopDown,
                              slot::Split::Added, [this](Cell cell) { return MultiplierAt(cell); });
    // m_MultiExtra is the sum of the reels' awards here; DisplayMultiAward later sets them to zero
    // one by one as they are counted in.
    m_ReelMultiAward = {};
    m_MultiExtra = 0;
    for (const CMultiWildInfo& cell : m_MultiCells) {
        m_ReelMultiAward[cell.m_Reel - kFirstMultiReel] += cell.m_TotalAward;
        m_MultiExtra += cell.m_TotalAward;
    }
    m_MultiWon = m_MultiExtra > 0;
    m_TotalLineWin = wins.pay() * m_LineBet;
    return m_TotalLineWin;
}

// A jackpot line pays 0 here, as in readLine: five plain wilds give nothing from the table's 150,
// and nor do four in the party. Otherwise the first symbol's row counts, so three Sevens pay 12
// line bets.
Money CDadorur::getPayOut(slot::Line line, int count) const {
    if (isWild(line[0]) && ((count == 5 && slot::leadingCount(line, Wild) == 5) ||
                            (count == 4 && m_IsPartyMachine && slot::leadingCount(line, Wild) >= 4)))
        return 0;
    return kPays.pay(isWild(line[0]) ? Wild : line[0], count) * m_LineBet;
}

}  // namespace dadorur
