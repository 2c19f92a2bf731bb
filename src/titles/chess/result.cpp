// From the reels' stop to the next spin: captures, lines, multipliers, the pay, and what follows.
#include "titles/chess/machine.h"

#include <cmath>

namespace chess {

using namespace engine;

namespace {

constexpr float kBeat = 0.5f;
constexpr float kBeforeBadges = 0.3f;
constexpr float kBadgeSoundAfter = 0.1f;
constexpr float kBeforePopup = 1.5f;
constexpr float kBigWinCreditedAfter = 1.5f;
constexpr float kPlainWinShown = 2.8f;
constexpr float kShownAfterPaying = 2;
constexpr std::int64_t kAskedAgainMs = 1000;  // whether a popup that holds the end has closed
constexpr std::int64_t kCountedEarlierMs = 500;

// For the badges and the count, which has more digits at a higher bet.
float multiplierSeconds(Money lineBet) {
    constexpr Money kSlowerFrom[]{1'500, 5'000, 20'000, 200'000};
    const auto steps = std::ranges::count_if(kSlowerFrom, [=](Money bet) { return lineBet >= bet; });
    return 1.7f + 0.2f * static_cast<float>(steps);
}

// A big win's or the jackpot's popup that stands when the spin is due to end holds it until the first whole
// second from then at which the popup has closed.
std::int64_t msToNextAsking(std::int64_t late) {
    constexpr std::int64_t kFrameMs = 1000 / engine::kFramesPerSecond + 1;
    return late < kFrameMs ? 0 : (kAskedAgainMs - late % kAskedAgainMs) % kAskedAgainMs;
}

}  // namespace

// All is decided and the win captured here, so that leaving during the show loses nothing.
void CChess::CalculateScore() {
    const slot::Window onTheReels = m_Window;
    ChangeValue();
    const std::optional<Piece> bigPiece = findBigPiece(m_Window);
    const std::vector<Piece> taken = bigPiece ? SetIcon(*bigPiece) : std::vector<Piece>{};
    m_HitList.clear();
    m_WinLines.clear();
    m_LastWin = CalculatePayout(false) + m_MultiplierBonus;
    TraceSpin(PlayedWindow(), m_LastWin);
    CaptureWin(m_LastWin);
    if (m_IsBonusMode) m_FreeSpinWin += m_LastWin;
    m_Multipliers.clear();
    for (const Cell cell : m_Window.find({CapturedX2, CapturedX3})) {
        if (IsHit(cell)) m_Multipliers.push_back({m_Window[cell], cell});
    }
    m_Window = onTheReels;

    // The result's steps keep their times beneath a popup; only the next spin waits for it to close.
    if (bigPiece) {
        ShowBigPiece(*bigPiece, taken);
    } else {
        m_Steps.wait(kBeat).runsOn();
    }
    m_Steps.then([this, captured = !taken.empty()] { CalculateScore_Last(captured); }).runsOn();
    m_Steps.then([this] { Calculate_Finish(); }).runsOn();
}

void CChess::CalculateScore_Last(bool piecesCaptured) {
    CleanSquare();
    ShowPayoutResult();
    ReportWin();
    m_IsBigHitMission = !m_IsJackpotWin && CheckBigHitMission(m_LastWin);

    float pause = (piecesCaptured ? kBeat : 0) + (m_IsBigHitMission || m_IsJackpotWin ? kBeforePopup : 0);
    if (m_MultiplierBonus > 0) {
        m_Steps.wait(kBeforeBadges).runsOn().then([this] { CheckMultiAdjust(); }).runsOn();
        m_Steps.wait(kBeat).runsOn().then([this] { CheckMultiAdjust_2(); }).runsOn();
        pause += multiplierSeconds(m_LineBet) - kBeforeBadges - kBeat;
    }
    if (pause == 0) return topPanel_MoneyProcess(m_LastWin > 0 ? kPlainWinShown : kBeat);
    m_Steps.wait(pause).runsOn().then([this] { topPanel_MoneyProcess(kShownAfterPaying); }).runsOn();
}

// Auto-play's delay counts from here, or from a moment before the multipliers' part has been counted on.
void CChess::ShowPayoutResult() {
    if (m_LastWin > 0 && m_MultiplierBonus == 0) PlayInstanceSound("win_100.mp3");
    ClearScatterEffect();
    m_LastStopTime = slot::nowMs();
    LastDisplayReel();
    showWinBettingLine();
    DisplayWinMoney(m_LastWin - m_MultiplierBonus);
}

// A fixed piece now shows its wild picture, which swells in a win. A capture's taker plays on as it came in,
// unless a win elsewhere stills it.
void CChess::LastDisplayReel() {
    DisplayWindow(kDimmed);
    const bool won = m_LastWin - m_MultiplierBonus > 0;
    for (const auto& [piece, icon, wild] : m_FixedPieces) {
        IconAt(piece.cell)->setVisible(false);
        if (icon) icon->setVisible(false);
        if (!wild) continue;
        wild->setVisible(true);
        if (IsHit(piece.cell)) {
            wild->setOpacity(kOpaque);
            if (icon) {
                wild->StopAnimation();
                wild->StartIncreaseAnimation();
            }
        } else if (won) {
            wild->StopAnimation();
            wild->setOpacity(kDimmed);
        }
    }
}

void CChess::CheckMultiAdjust() {
    CountFeature("multiplier");
    for (const Piece& wild : m_Multipliers) runMultiAni(wild.cell, multiplierOf(wild.id));
}

void CChess::MultiAnySound() { PlayInstanceSound("showMulti.mp3"); }

// The multipliers' part is counted on.
void CChess::CheckMultiAdjust_2() {
    m_CountUp = {.shown = m_LastWin - m_MultiplierBonus, .pending = m_MultiplierBonus};
    scheduleOnce(&CChess::MakeMultiSound, 0.9f);
}

void CChess::MakeMultiSound() { PlayInstanceSound("makeMulti.mp3"); }

void CChess::runMultiAni(Cell cell, int multiplier) {
    // Each reel's badge stands a point further to the left than the one before, from the cell's whole centre.
    const Vec2 at{
        cell.reel * m_Layout.pitch().x + std::floor(m_Layout.cell.width / 2) - static_cast<float>(cell.reel),
        cell.row * m_Layout.pitch().y + m_Layout.cell.height / 2};
    m_PieceLayer->addAt(Sprite::create(Path(format("multix%d.png", multiplier))), at)
        ->runAction(sequence(rotateBy(0.4f, 360), scaleTo(0.5f, 1.5f), scaleTo(0.5f, 1)));
    // Every badge sounds as it shows.
    after(kBadgeSoundAfter, [this] { MultiAnySound(); });
}

void CChess::IncreaseMultiMoney() {
    if (!m_CountUp.running() || !TickCountUp()) return;
    PlayInstanceSound("win_100.mp3");
    m_LastStopTime = slot::nowMs() - kCountedEarlierMs;
}

void CChess::topPanel_MoneyProcess(float finishAfter) {
    if (!m_IsJackpotWin && m_IsBigHitMission) {
        popup_ShareBigHit();
        // A big win is credited a moment into its popup.
        scheduleOnce(&CChess::ProcessBigWinBalance, kBigWinCreditedAfter);
    } else {
        ShareBigHitOrSettle(m_LastWin);
    }
    // By the clock; a big win's or the jackpot's popup that stands when the spin is due to end holds it.
    const std::int64_t finishAt = slot::nowMs() + static_cast<std::int64_t>(finishAfter * 1000);
    m_Steps
        .until([this, finishAt] {
            return slot::nowMs() >= finishAt && !m_CountUp.running() && !popup_ShareBigHit_Check();
        })
        .runsOn()
        .then([this, finishAt] {
            m_Steps.wait(static_cast<float>(msToNextAsking(slot::nowMs() - finishAt)) / 1000).runsOn();
        })
        .runsOn();
}

void CChess::popup_ShareBigHit() {
    if (CheckBigHitMission(m_LastWin)) ShareBigHit(m_LastWin / m_LineBet);
}

// The balance shows the win under the big win's popup, unless closing it has already settled.
void CChess::ProcessBigWinBalance() { SettleWin(); }

void CChess::Calculate_Finish() {
    if (m_FreeSpinMode && m_FreeSpinLeft == 0) {
        LockControls(true);
        m_Steps.wait(1).runsOn().then([this] { GoToBonusGameEnd(); }).runsOn();
        return;
    }
    if (!m_FreeSpinMode && m_Window.count(Scatter) >= m_FreeSpinScatter) return GoToBonusGame();
    m_Steps.then([this] { Resume(); }).runsOn();
}

// The show has already taken auto-play's delay.
void CChess::Resume() {
    const std::int64_t stopTime = m_LastStopTime;
    m_IsControlsLocked = false;
    EndSpin();
    m_LastStopTime = stopTime;
}

}  // namespace chess
