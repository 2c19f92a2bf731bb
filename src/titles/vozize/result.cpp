// A spin's result: its lines and bombs, the all-wins multiplier, the line-by-line count of a large respin
// win, the big win and the credit, and what follows: the bonus, the undercover mode or the bonus's end.
#include <cmath>

#include "core/user_info.h"
#include "hud/game_top.h"
#include "titles/vozize/machine.h"
#include "ui/popup_manager.h"

namespace vozize {

using namespace engine;

namespace {

constexpr float kWinShown = 1.1f;
constexpr float kMultiplierShown = 0.5f;
constexpr float kRespinShown = 1.0f;
constexpr float kBigWinShown = 1.0f;
constexpr float kPerLine = 0.6f;
constexpr float kLineByLineShown = 1.0f;
constexpr float kCountedUpAfter = 1.0f;
// From the count (a multiplied one's second count) to the look for a big win, and from there to the balance
constexpr float kBeforeBigWin = 0.7f;
constexpr float kBeforeCredit = 0.2f;
constexpr float kBigWinBeforeCredit = 0.6f;
constexpr float kBombCountAfter = 1.25f;
// A line's share and a multiplied win's rest start counting this long after they are asked for.
constexpr float kCountStartDelay = 0.001f;
constexpr float kScatterShown = 1.05f;
constexpr float kUndercoverAfterWin = 1.5f;
constexpr float kUndercoverAfterNoWin = 0.5f;
constexpr float kBonusEndAfter = 2.0f;
constexpr int kBonusAfterBigWin = 3000;  // ms
constexpr int kUndercoverAfterBigWin = 1500;
// ms added to the wait for the next automatic spin, or what it becomes
constexpr int kWaitAfterMultiplier = 1000;
constexpr int kWaitAfterWin = 2000;
constexpr int kWaitAfterRespin = 3000;
constexpr int kWaitAfterLineByLine = 3500;
constexpr int kSpinsPerExperience = 10;

}  // namespace

bool CVozizE::RunReel() {
    const bool respin = m_IsSpecialMode;
    const bool bonusSpin = m_FreeSpinMode && !respin;
    m_IsShowingStart = false;
    // A respin's reels start to its own sound in place of the spin's.
    m_SpinSoundPath = Path(respin ? "sound/respin.mp3" : machine().style.spinSound);
    const bool inEvent = IsSuperFreeSpin();
    if (!CSlotBase::RunReel()) {
        m_IsShowingStart = m_LoadedStrips == nullptr;
        // The start that ends a spent event clears the last spin's show first, as any start does.
        if (inEvent && !IsSuperFreeSpin()) ClearLastShow();
        return false;
    }
    m_SpinSoundId = CSoundBase::kNoSound;  // the spin's sound plays out, rather than stopping with the reels
    m_AllWinMultiPop->stopAllActions();
    m_AllWinMultiPop->setOpacity(0);
    m_WildTextLayer->removeAllChildren();
    m_WinMoney = m_TotalWinMoney = 0;
    m_LinesDrawnAt = m_LinesTogetherAt = 0;
    m_IsRespinResult = false;
    m_RunReelWaitTick = kRunReelWaitTick;
    if (!respin) ClearUndercoverIcon();
    // A respin of the base game counts towards experience as a paid spin does.
    if (respin && !m_FreeSpinMode && !IsSuperFreeSpin()) {
        m_PaidSpinCount = (m_PaidSpinCount + 1) % kSpinsPerExperience;
        if (m_PaidSpinCount == 0) m_TopBar->IncreaseExp(1);
    }
    if (bonusSpin) {
        m_BonusSpinCount = std::max(m_BonusSpinCount - 1, 0);
        updateSpinCount();
        if (m_MultiCount < kMaxMultiCount) {
            ++m_MultiCount;
            updateBonusBar();
            const auto blink = [] { return sequence(fadeOut(0.3f), delay(0.3f), fadeIn(0.3f), delay(0.7f)); };
            m_BonusBar->stopAllActions();
            m_BonusBar->setOpacity(kOpaque);
            m_BonusBar->runAction(sequence(blink(), blink()));
        }
    }
    UpdateReelArray();
    return true;
}

// The last spin's lines, their numbers, its win and the bet list go, and the multiplier's picture.
void CVozizE::ClearLastShow() {
    m_AllWinMultiPop->stopAllActions();
    m_AllWinMultiPop->setOpacity(0);
    m_RunReelWaitTick = kRunReelWaitTick;
    ClearBettingLine();
    ShowBetList(false);
    hideWinCoin();
}

void CVozizE::CalculateScore() {
    m_BigWinTime = 0;
    m_StopTime = m_LastStopTime;
    const bool respin = m_IsSpecialMode;
    const bool bonus = m_FreeSpinMode;
    ChangeValue();
    m_HitList.clear();
    m_WinLines.clear();
    const Money award = CalculatePayout(false);
    const std::vector<Cell> bombs = bonus ? m_Window.find(Bomb) : std::vector<Cell>{};
    const int agents = m_Window.count(Agent);
    const int scatters = m_Window.count(Scatter);
    const bool multiplied = bonus && m_AllWinMulti >= 2 && award > 0;
    m_WinMoney = m_TotalWinMoney = multiplied ? award * m_AllWinMulti : award;
    TraceSpin(PlayedWindow(), m_TotalWinMoney);  // with the all-wins multiplier
    // Captured here, so the credit is this spin's whatever runs before it is shown.
    ScoreWin(m_TotalWinMoney);
    if (bonus) m_FreeSpinWin += m_TotalWinMoney;
    m_LastWin = m_TotalWinMoney;
    m_HitList.insert(m_HitList.end(), bombs.begin(), bombs.end());

    float shown = 0;
    if (multiplied) {
        animateAllWinsMulti();
        shown += kMultiplierShown;
        m_RunReelWaitTick += kWaitAfterMultiplier;
    }
    if (!bombs.empty()) {
        ++m_BonusSpinCount;
        CountFeature("bomb");
        m_FreeSpinBg->runAction(sequence(delay(kBombCountAfter), call([this] { updateSpinCount(); })));
        PlayInstanceSound("bomb.mp3");
    }
    if (award > 0 || !bombs.empty()) {
        shown += kWinShown;
        m_RunReelWaitTick += kWaitAfterWin;
    }
    if (respin) {
        shown = kRespinShown;
        m_IsRespinResult = true;
    }
    // Features after a big win wait from its score, or from a line-by-line count's end.
    if (m_TotalWinMoney > 0 && !m_IsJackpotWin && CheckBigHitMission(m_TotalWinMoney)) {
        m_BigWinTime = slot::nowMs();
        shown += kBigWinShown;
    }
    DisplayWindow(m_HitList.empty() ? kOpaque : kDimmed);
    if (bonus) {
        for (const Cell cell : m_HitList) {
            CSlotIcon* icon = IconAt(cell);
            if (icon && m_Window[cell] >= ImpossibleTop && m_Window[cell] <= ImpossibleBottom)
                showUndercoverWildAnimation(*icon);
        }
    }
    if (respin) {
        // A revealed cell shows its identity alone: the reels draw nothing beneath it.
        for (const Cell cell : m_UndercoverCells) ForgetIcon(cell);
        for (const Cell cell : m_HitList) {
            if (m_Held.isHeld(cell)) setOrignalIcon(cell.reel * 10 + cell.row);
        }
    }

    if (m_IsJackpotWin) DisplayJackpotWin();

    // Judged as multiplied, in the bonus too.
    const bool lineByLine = respin && m_WinMoney >= kLineByLineFrom * m_LineBet;
    // The lines that stand alone before all are drawn together.
    const float drawnAlone =
        lineByLine ? kPerLine * static_cast<float>(std::max<int>(std::ssize(m_WinLines) - 1, 0)) : 0;
    if (lineByLine) {
        shown += kLineByLineShown + drawnAlone;
        DrawOneBettingLine();
    } else {
        if (respin) m_RunReelWaitTick = kWaitAfterRespin;
        if (m_TotalWinMoney > 0) {
            showWinBettingLine();
            DisplayWinMoney(award);
            KeepWinClearOfHits();
            presentWin(multiplied ? kCountedUpAfter : 0);
        }
    }
    // The result has been shown so long after its score, a popup's time included, and its credit is on its
    // way.
    const std::int64_t scoredAt = slot::nowMs();
    const auto shownFor = static_cast<std::int64_t>(std::lround(shown * 1000));
    // The result's times are the machine's own and go on under a popup, its own big win's or jackpot's too,
    // the spin's end with them; a feature that follows a big win waits for the popup to close.
    m_Steps.until([scoredAt, shownFor] { return slot::nowMs() - scoredAt >= shownFor; }).runsOn();
    m_Steps.then([this, respin, bonus, agents, scatters, lineByLine, drawnAlone, shownFor] {
        if (respin) m_IsSpecialMode = false;
        // A feature waits a while after a big win; the bonus's end, without one, two seconds.
        const auto afterBigWin = [this](int milliseconds) {
            m_Steps.until([this, milliseconds] {
                return m_BigWinTime == 0 || slot::nowMs() - m_BigWinTime > milliseconds;
            });
        };
        // Without a big win the bonus's start and end were timed from the score, and go on under a popup;
        // no feature starts or ends, though, while the notice of a login elsewhere stands.
        const bool timedFromScore = m_BigWinTime == 0;
        const auto awaitLoginNotice = [this] {
            m_Steps.until([] { return !ui::popupManager().IsExistPopup(PopupKind::DuplicateLogin); })
                .runsOn();
        };
        if (!bonus && scatters >= kScatterCount) {
            CountFeature("scatter_bonus");
            awaitLoginNotice();
            if (!timedFromScore) afterBigWin(kBonusAfterBigWin);
            m_Steps.then([this] { playScatter(); }).runsOn(timedFromScore);
            m_Steps.timed(kScatterShown, [this] { StartBonusMode(); });
        } else if (agents >= kUndercoverAgentCount) {
            awaitLoginNotice();
            // A result with nothing to show hands the spin over to the undercover mode a frame after its
            // score, as a timed close does; the mode's wait is looked for from then.
            if (shownFor == 0) m_Steps.waitFrames(1).runsOn();
            // Once the counter has counted a multiplied win up too.
            m_Steps.until([this] { return !IsWinCounting(); });
            afterBigWin(kUndercoverAfterBigWin);
            m_Steps.then([] { engine::logInfo("OnEnterFrame: Undercovermode"); });
            m_Steps.timed(m_TotalWinMoney > 0 ? kUndercoverAfterWin : kUndercoverAfterNoWin,
                          [this] { undercoverBonusMode(); });
        } else if (bonus && m_BonusSpinCount <= 0) {
            awaitLoginNotice();
            // Without a big win the end waits the result's time and two seconds from the moment the lines
            // are all drawn together, so the lines drawn alone count once more. The machine's frames look
            // for that moment, so a popup that stands then moves it to its close.
            if (timedFromScore && lineByLine) {
                m_Steps.until([this] { return m_LinesTogetherAt > 0; }).runsOn();
                m_Steps
                    .then([this, drawnAlone] {
                        const auto held = static_cast<float>(m_LinesTogetherAt - m_LinesDrawnAt) / 1000;
                        m_Steps.wait(held + kBonusEndAfter + drawnAlone).runsOn();
                    })
                    .runsOn();
            } else if (timedFromScore) {
                m_Steps.wait(kBonusEndAfter).runsOn();
            } else {
                afterBigWin(kBonusAfterBigWin);
            }
            m_Steps.then([this] { showBonusResult(); }).runsOn(timedFromScore);
        }
        ModifyReelStatus();
    });
    m_Steps.runsOn();
}

// Nothing can be pressed in the bonus, while a large respin win is drawn line by line, or while a win waits
// for its credit.
void CVozizE::CheckButtonStatus() {
    const bool creditDue = Balance() != CUserInfo::sharedInstance()->m_Coin;
    if (!m_FreeSpinMode && !m_IsDrawingOneLine && !creditDue) return CSlotBase::CheckButtonStatus();
    m_AutoButton->setEnabled(false);
    m_SpinButton->setEnabled(false);
    EnableControls(false);
}

// The spin is over; the next automatic one may start once its wait since the reels stopped is over.
void CVozizE::ModifyReelStatus() {
    m_WinMoney = 0;
    EndSpin();
    if (m_StopTime > 0) m_LastStopTime = m_StopTime;
    m_AutoDelay = m_RunReelWaitTick;
}

// A large respin win is shown one line at a time, then all together; the numbers of the lines shown stay lit.
// The counter counts a line's share once that line has stood for its time, as the next one comes.
void CVozizE::DrawOneBettingLine() {
    m_IsDrawingOneLine = true;
    m_IncreaseCount = 0;
    CountFeature("line_by_line");
    const int lines = static_cast<int>(m_WinLines.size());
    const Money plain = m_TotalWinMoney / std::max(m_AllWinMulti, 1);
    m_LineWinShare = {};
    StopCoinAnimation();
    for (int i = 0; i < lines - 1; ++i) {
        m_LineWinShare[i] = plain / lines;
        m_Steps
            .then([this, i] {
                if (i > 0) hideLine(m_WinLines[i - 1]);
                showLine(m_WinLines[i]);
                showLineNumber(this, m_WinLines[i]);
            })
            .runsOn();
        m_Steps.timed(kPerLine, [this] { ResumeAnimation(); });
        PlayInstanceSound("win.mp3");  // once for each of these lines, all as the presentation begins
    }
    m_Steps.then([this] { DrawAllBettingLine(); }).runsOn();
}

void CVozizE::StopCoinAnimation() { m_WinCounter->stopAllActions(); }

void CVozizE::ResumeAnimation() {
    const int k = m_IncreaseCount;
    const Money from = k == 0 ? 0 : k * m_LineWinShare[k - 1];
    m_WinCounter->setVisible(true);
    m_WinCounter->StartIncreaseAnimation(from, m_LineWinShare[k], false, kCountStartDelay);
    ++m_IncreaseCount;
    engine::logInfo("Now IncreaseCount = %d, resumeMoney = %lld", m_IncreaseCount,
                    static_cast<long long>(m_LineWinShare[k]));
}

void CVozizE::DrawAllBettingLine() {
    m_IsDrawingOneLine = false;
    m_LinesDrawnAt = slot::nowMs();
    if (!CheckPopupList()) m_LinesTogetherAt = m_LinesDrawnAt;
    if (m_BigWinTime > 0) m_BigWinTime = slot::nowMs();
    showWinBettingLine();
    const int k = m_IncreaseCount;
    const Money from = k == 0 ? 0 : k * m_LineWinShare[k - 1];
    const Money plain = m_TotalWinMoney / std::max(m_AllWinMulti, 1);
    m_WinCounter->setVisible(true);
    m_WinCounter->StartIncreaseAnimation(from, plain - from, false, 0);  // at once, unlike a line's share
    presentWin(kCountedUpAfter);
    m_RunReelWaitTick = static_cast<int>(slot::nowMs() - m_StopTime) + kWaitAfterLineByLine;
}

// After `countedUp` the multiplied count, then the big win or the balance. Timed apart from the result's
// steps, so that the spin closes on its own time while the credit is still on its way, under a popup too.
void CVozizE::presentWin(float countedUp) {
    after(countedUp, [this] { bigwinMoney(); });
    after(countedUp + kBeforeBigWin, [this] { showBigHitPopup(); });
}

// A multiplied win counts on from its plain amount.
void CVozizE::bigwinMoney() {
    if (m_AllWinMulti < 2 || m_TotalWinMoney <= 0) return;
    const Money plain = m_TotalWinMoney / m_AllWinMulti;
    CountUpExtra(plain, m_TotalWinMoney - plain, kCountStartDelay);
}

// A big win is in the balance a while after its popup opens, while it stands; any other win, the lines won
// beside a jackpot too, a moment after this look.
void CVozizE::showBigHitPopup() {
    m_IsBigHitMission = !m_IsJackpotWin && m_TotalWinMoney > 0 && CheckBigHitMission(m_TotalWinMoney);
    if (m_IsBigHitMission) {
        ShareBigHitAndSettle(m_TotalWinMoney, kBigWinBeforeCredit);
    } else {
        after(kBeforeCredit, [this] { increaseMoney(); });
    }
    m_IsBigHitMission = false;
}

void CVozizE::increaseMoney() {
    SettleWin();
    m_IsBigHitMission = false;
}

}  // namespace vozize
