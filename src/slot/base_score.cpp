/*
 * Scores a finished spin and shows the result. CalculateScore leads: EvaluateSpin refills
 * m_HitList and m_WinLines, the scatters of a trigger join the hits, the reels and lines are
 * redrawn, then the win is banked as a free spin's or settled as a paid one's, and any new free
 * spins are awarded before the amount is shown and the spin ended. The steps share those lists,
 * m_LastWin and m_FreeSpinLeft, so their order counts. The other methods switch between the spin
 * buttons and the free-spin panel, and show, place and animate win amounts.
 */
#include <algorithm>

#include "hud/super_free_spin.h"
#include "slot/detail.h"
#include "slot/slot_base.h"
#include "slot/win_plate.h"

using namespace engine;

namespace {

constexpr int kFreeSpinsAwarded = 10;
constexpr int kPayingScatters = 4;
// Pairs count as hits only of the symbols up to this one.
constexpr int kLastPairSymbol = 6;

constexpr slot::LineRules kPlainRuns{.stoppers = slot::kScatterSymbol};

// "FREE SPINS" unfolds, stands, folds up and fades.
Ref<Sprite> makeFreeSpinTitle(const std::string& folder) {
    SpriteFrames frames;
    for (int i = 1; i <= 10; ++i)
        frames.push_back(SpriteFrame::create(format("%s/bonus/title_%d.png", folder.c_str(), i)));
    // The first picture is the folded title; it unfolds through the others and folds back to the second.
    auto title = Sprite::createWithFrame(frames.front());
    const SpriteFrames unfolding(frames.begin() + 1, frames.end());
    title->runAction(sequence(animate(unfolding, 0.1f), delay(1),
                              animate({unfolding.rbegin(), unfolding.rend()}, 0.1f), fadeOut(0.1f),
                              removeSelf()));
    return title;
}

}  // namespace

slot::PayLines CSlotBase::ActiveLines() const {
    // A machine may bet on more lines than its table lists: 50 bet lines over a table of 25 give
    // 25 here.
    return m_PayLines.first(std::min<std::size_t>(m_LineCount, m_PayLines.size()));
}

int CSlotBase::GetYIndexByBetLine(int line, int reel) const {
    return line >= 0 && line < std::ssize(m_PayLines) ? m_PayLines[line].at(reel) : 0;
}

Money CSlotBase::getPayOut(slot::Line line, int count) const {
    return m_Pays->pay(line[0], count) * m_LineBet;
}

// Marks the winning runs but prices nothing: it returns 0, and with checkOnly it records nothing
// either. A run of two of symbol 6 makes a hit, two of symbol 7 do not, three of symbol 7 do.
Money CSlotBase::CalculatePayout(bool checkOnly) {
    for (int line = 0; !checkOnly && line < std::ssize(ActiveLines()); ++line) {
        const slot::Run run = slot::substitutedRun(GetPayLine(line), kPlainRuns);
        if (run.count > 2 || (run.count == 2 && run.symbol <= kLastPairSymbol)) RecordLine(line, run.count);
    }
    return 0;
}

void CSlotBase::RecordWins(const slot::LineWins& wins) {
    m_HitList.clear();
    m_WinLines.clear();
    for (const slot::LineWin& win : wins) RecordLine(win.line, win.count);
    m_IsJackpotWin = slot::hasJackpotLine(m_Window, ActiveLines(), m_IsPartyMachine, m_JackpotSymbol);
}

void CSlotBase::RecordLine(int line, int count) {
    // Runs start at the first reel, so a count of 3 marks the line's cells on reels 0, 1 and 2.
    for (int reel = 0; reel < count; ++reel) pushBackInHitArray(reel, GetYIndexByBetLine(line, reel));
    m_WinLines.push_back(line);
    LightLamp(line, true);
}

Money CSlotBase::EvaluateSpin() {
    // CalculatePayout adds to both lists through RecordLine, so the last spin's entries must be
    // gone first.
    m_HitList.clear();
    m_WinLines.clear();
    const Money win = CalculatePayout(false);
    TraceSpin(PlayedWindow(), win);
    return win;
}

void CSlotBase::CalculateScore() {
    const bool isClassic = m_Title.quirks.classicShow;
    const Money lineWin = EvaluateSpin();
    m_IsBigHitMission = CheckBigHitMission(lineWin);
    const std::vector<Cell> scatters = m_Window.find(slot::kScatterSymbol);
    const bool triggered = std::ssize(scatters) >= m_FreeSpinScatter;
    // After EvaluateSpin, which empties the list, and before the redraw, which animates the cells
    // in it.
    if (triggered) m_HitList.insert(m_HitList.end(), scatters.begin(), scatters.end());
    RedisplayReel();
    showWinBettingLine();
    if (isClassic) AnnounceClassicResult(lineWin, triggered);

    // Scatters pay in total bets whether or not they trigger: three give 0, four give 1, five or
    // more give 2.
    const Money scatterBets = std::clamp<Money>(std::ssize(scatters) - kPayingScatters + 1, 0, 2);
    m_LastWin = lineWin + scatterBets * TotalBet();
    if (m_FreeSpinLeft > 0) {
        CountFreeSpin(m_LastWin);
    } else {
        ScoreWin(m_LastWin);  // reported before it is logged as credited
        checkSoundResources(
            format("CalculateScore %" PRId64 "/%" PRId64 "/%" PRId64, m_LastWin, m_LastWin, Balance()));
        SettleWin();
        DisplayBonusEnd();
    }
    // Only after the win is settled: the spin that triggers is not counted as one of the new ones,
    // and DisplayBonusEnd above cannot switch off the mode this switches on.
    if (triggered) AwardFreeSpins(kFreeSpinsAwarded);

    DisplayWinMoney(m_LastWin);
    // Clear of the symbols that won, or at its place under the "FREE SPINS" that a trigger unfolds.
    if (isClassic) triggered ? KeepWinUnderBanner() : KeepWinClearOfHits();
    if (m_IsJackpotWin) {
        DisplayJackpotWin();
    } else if (isClassic && m_IsBigHitMission) {
        ShareBigHit(m_LastWin / m_LineBet);
    }
    if (isClassic && m_LastWin == 0) {
        EndSpinEarly(kHasteAfterLoss);
    } else {
        EndSpin();
    }
}

void CSlotBase::AnnounceClassicResult(Money lineWin, bool triggered) {
    if (triggered) addAt(makeFreeSpinTitle(m_Folder), slot::kScreen.center(), slot::kPanelDepth);
    // A line win takes the result sound even when the spin also triggers; a trigger alone takes
    // the other, and a plain loss none.
    if (!triggered && lineWin == 0) return;
    PlayAlone(lineWin > 0 ? kResultSound : kTriggerSound);
}

void CSlotBase::CountFreeSpin(Money win) {
    BankWin(win);
    m_FreeSpinWin += win;
    --m_FreeSpinLeft;
    if (m_FreeSpinPanel) m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
    // With classicShow the panel stays after the last free spin until the paid branch of
    // CalculateScore calls DisplayBonusEnd.
    if (m_FreeSpinLeft == 0 && !m_Title.quirks.classicShow) ShowSpinButtons(true);
}

void CSlotBase::AwardFreeSpins(int count, AutoPlay autoPlay) {
    BeginFreeSpins(count, autoPlay);
    DisplayEnterBonusMode();
}

void CSlotBase::ShareBigHitOrSettle(Money win, PlainWin plain, float beforeBigWin) {
    if (m_IsJackpotWin || !m_IsBigHitMission) return Room::ShareBigHitOrSettle(win, plain);
    m_Steps.wait(beforeBigWin).then([this, win] {
        // Asked again, since the flag may have been cleared during the wait.
        if (m_IsBigHitMission) ShareBigHit(win / m_LineBet);
    });
}

// The free-spin panel stands in the two buttons' place. An event's badge goes with the buttons while the
// event has spins left to play; a spent one ends at the next spin, and its badge with it.
void CSlotBase::ShowSpinButtons(bool show) {
    m_SpinButton->setVisible(show);
    m_AutoButton->setVisible(show);
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(!show);
    if (show) {
        ShowEventBadge();
    } else if (m_SuperFreeSpinBadge) {
        m_SuperFreeSpinBadge->setVisible(false);
    }
}

void CSlotBase::DisplayEnterBonusMode() {
    SettleWin();
    ShowBonusMode();
}

void CSlotBase::ShowBonusMode() {
    ++m_BonusCount;
    m_BonusTime = slot::nowMs();
    m_IsBonusMode = true;
    if (m_FreeSpinPanel) m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
    ShowSpinButtons(false);
}

void CSlotBase::DisplayBonusEnd() {
    m_BonusTime = slot::nowMs();
    m_IsBonusMode = false;
    ShowSpinButtons(true);
    CheckButtonStatus();
}

void CSlotBase::DisplayWinMoney(Money win) {
    // Nothing to show leaves the counter as it is; it is not hidden here.
    if (win <= 0) return;
    m_WinCounter->MakeMoneySprite(win);
    m_WinCounter->setVisible(true);
}

engine::Rect CSlotBase::WinPlateBox() const {
    const Rect digits = CWinPlate::digitsOf(*m_WinCounter);
    if (digits.isEmpty()) return {};
    return {digits.x - CWinPlate::kMarginX, digits.y - CWinPlate::kMarginY,
            digits.width + 2 * CWinPlate::kMarginX, digits.height + 2 * CWinPlate::kMarginY};
}

int CSlotBase::HiddenByPlate(const Rect& plate, const std::vector<Cell>& cells) const {
    // A symbol's picture, inside its cell's rim: a plate may touch the rim of the row below.
    const Size picture{m_Layout.cell.width * 0.75f, m_Layout.cell.height * 0.75f};
    int hidden = 0;
    for (auto hit = cells.begin(); hit != cells.end(); ++hit) {
        // Searches only the cells before this one; find returns hit itself when the cell has not
        // come up yet.
        if (std::find(cells.begin(), hit, *hit) != hit) continue;  // on more than one line
        const Vec2 centre = m_Layout.cellCentre(*hit);
        hidden += plate.intersects(
            {centre.x - picture.width / 2, centre.y - picture.height / 2, picture.width, picture.height});
    }
    return hidden;
}

void CSlotBase::KeepWinClearOf(const std::vector<Cell>& cells) {
    // Back to its foot before measuring, or a lift left from the last win would be counted in the
    // plate's box.
    m_WinCounter->setPositionY(m_WinCounterFoot);
    const Rect plate = WinPlateBox();
    if (plate.isEmpty() || cells.empty()) return;
    const auto covered = [&](float lift) {
        return HiddenByPlate({plate.x, plate.y + lift, plate.width, plate.height}, cells);
    };
    // The row that hides the fewest, the lowest of those.
    float best = 0;
    int fewest = covered(0);
    // Tries one row higher at a time until nothing is hidden or the plate would pass the window's
    // top. With 2 hidden at the foot, 1 a row up and 1 two rows up, the first lift wins, as an
    // equal count does not replace it.
    for (float lift = m_Layout.pitch().y; fewest > 0 && plate.maxY() + lift <= m_Layout.window.maxY();
         lift += m_Layout.pitch().y) {
        const int hidden = covered(lift);
        if (hidden >= fewest) continue;
        best = lift;
        fewest = hidden;
    }
    m_WinCounter->setPositionY(m_WinCounterFoot + best);
}

void CSlotBase::KeepWinUnderBanner() { m_WinCounter->setPositionY(m_WinCounterFoot); }

void CSlotBase::ShowFeatureTotal(Money total) {
    if (total <= 0) return;
    DisplayWinMoney(total);
    m_KeepsFeatureTotal = true;
}

void CSlotBase::ShowCardTotal(Money total, Vec2 foot, float hold, float fade, int z) {
    if (total > 0) ShowCardAmount(total, foot, hold, fade, z);
}

void CSlotBase::ShowCardAmount(Money total, Vec2 foot, float hold, float fade, int z) {
    // Counter and plate share a holder of their own, so removing it takes both away and leaves
    // m_WinCounter untouched.
    Node* holder = m_MachineLayer->addAt(Node::create(), {}, z);
    CVMMoneyObject* counter = AddNumber(*holder, m_PayoutFont, foot);
    counter->MakeMoneySprite(total);
    CWinPlate* plate = CWinPlate::placeUnder(*counter);
    for (Node* node : {static_cast<Node*>(counter), static_cast<Node*>(plate)}) {
        node->setCascadeOpacity(true);
        node->runAction(sequence(delay(hold), fadeOut(fade)));
    }
    // Leaves when the fade is over: a hold of 2 and a fade of 0.5 give 2.5 seconds.
    holder->runAction(sequence(delay(hold + fade), removeSelf()));
}

bool CSlotBase::TickCountUp() {
    // True means the count is over or is not under way. The tick that ends it still shows its
    // amount first.
    if (!m_CountUp.running()) return true;
    m_CountUp.tick();
    DisplayWinMoney(m_CountUp.shown);
    return !m_CountUp.running();
}

void CSlotBase::CountUpExtra(Money award, Money extra, float delay) {
    m_WinCounter->StartIncreaseAnimation(award, extra, false, delay);
}

void CSlotBase::PlayAlone(std::string_view path) {
    // Stopping comes first: the other way round could silence the new sound too.
    core::sound().StopAllEffect();
    core::sound().PlayInstanceSound(path);
}

void CSlotBase::winCoin_Pumping() {
    if (!m_Pulse.running()) return;
    m_WinCounter->setScaleWithAlign(static_cast<float>(m_Pulse.next(m_WinCounter->scale())));
}

Ref<Action> CSlotBase::GetScatterAction() { return sequence(scaleTo(0.12f, 1, 1.1f), scaleTo(0.12f, 1, 1)); }
