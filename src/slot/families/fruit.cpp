/*
 * Builds the pay pages and supplies the pieces of a spin to derived machines: one may replace the
 * target stops, the others work on the window, the hit list and the win. None of these calls
 * another, so their order is up to the derived class.
 */
#include "slot/families/fruit.h"

namespace {

constexpr int kUnthinnedTriggers = 3;
constexpr int kFirstPayingSymbol = 3;
constexpr int kLastPayingSymbol = 11;

}  // namespace

slot::PayPages slot::FruitPages::build() const {
    PayPages pages{
        .count = 3,
        .texts = {fullJackpotRow(), priced(kFirstPayingSymbol, kLastPayingSymbol, kFirstPayingSymbol)},
        .columns = {{.page = 1,
                     .symbols = {kJackpotSymbol, kScatterSymbol},
                     .fontSize = fontSizes[0],
                     .color = colors[0]},
                    {.page = 2,
                     .symbols = numbers(kFirstPayingSymbol, kLastPayingSymbol),
                     .fontSize = fontSizes[1],
                     .color = colors[1]}}};
    // The rows end at kLineLength: with a length of 5 and three texts, count starts at 2 and the
    // rows are for 3, 4 and 5 scatters.
    int count = kLineLength - static_cast<int>(scatterTexts.size());
    for (const std::string& text : scatterTexts)
        pages.texts.push_back(fixedText(kScatterSymbol, ++count, text));
    return pages;
}

void CSlotBaseFruit::InitVal() {
    CSlotBase::InitVal();
    m_IsWinLineDrawer = machine().style.lineDrawer.value_or(true);
}

void CSlotBaseFruit::ThinRetrigger(Stops& targets) {
    if (m_FreeSpinLeft == 0 || !CheckIfFreeSpin(targets)) return;
    engine::logInfo("FreeSpin Detected - Bonus");
    // Counts 0 to 2 keep the trigger; from 3 on the stops are redrawn, with no second check here.
    if (m_BonusCount < kUnthinnedTriggers) return;
    engine::logInfo("FreeSpin Skipped - Bonus");
    RedrawReels(targets);
}

int CSlotBaseFruit::MarkScatters() {
    const std::vector<Cell> scatters = m_Window.find(slot::kScatterSymbol);
    if (std::ssize(scatters) < m_FreeSpinScatter) return 0;
    // Appended, so hits already in the list stay.
    m_HitList.insert(m_HitList.end(), scatters.begin(), scatters.end());
    return static_cast<int>(scatters.size());
}

void CSlotBaseFruit::ShowHits(Money win) {
    RedisplayReel();
    showWinBettingLine();
    DisplayWinMoney(win);
    KeepWinClearOfHits();
}

void CSlotBaseFruit::OpenWinPopup(Money win) {
    m_IsBigHitMission = CheckBigHitMission(win);
    ShareBigHitOrSettle(win, PlainWin::Later);
}
