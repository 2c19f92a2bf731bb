// From the reels' stop to the next spin: the lines left to right (and right to left in free spins), the red
// shoes' multipliers, the report, big wins and the jackpot, and then a respin, the bonus, the next free spin,
// the next automatic spin or rest. The room captures each win once and credits it once.
#include "core/misc_func.h"
#include "core/random.h"
#include "engine/actions.h"
#include "engine/format.h"
#include "engine/texture.h"
#include "slot/detail.h"
#include "slot/ports.h"
#include "titles/oz/machine.h"

using namespace engine;

namespace oz {

namespace {

constexpr float kShowWin = 2.0f;
constexpr float kNextFreeSpin = 0.7f;
constexpr float kScatterShow = 1.5f;
constexpr float kScatterShowAfterPopup = 1.0f;
constexpr float kGaugeFill = 2.0f;
constexpr float kRespinAfter = 3.0f;
constexpr float kAutoAfterLoss = 0.7f;
constexpr float kAutoAfterWin = 1.5f;
constexpr float kEndPanelFade = 0.5f;
constexpr float kNormalStageAfter = 2.0f;
constexpr float kCountStep = 0.02f;
constexpr int kFreedLines = 11;

bool anyHit(const std::array<int, kLineCount>& lines) {
    return std::ranges::any_of(lines, [](int hit) { return hit != 0; });
}

}  // namespace

void ZEz::calculatePayout() {
    m_Payout->m_bReverse = false;
    m_Payout->calculatePayout(*m_Reel, m_LineBet);
}

void ZEz::calculateReversePayout() {
    m_Payout->m_bReverse = true;
    m_Payout->calculatePayout(*m_Reel, m_LineBet);
}

void ZEz::receiveEndReel() {
    m_SpinWin = 0;
    m_ReversePassDone = false;
    calculatePayout();
    initWinLine();
    showLines(m_FreeSpinMode ? m_BonusLines : m_NormalLines,
              m_FreeSpinMode ? "line/bet_line_bonus_%02d_01.png" : "line/bet_line_%02d_01.png", false);
    const Money lineWin = m_Payout->m_TotalWin;
    const Money award = m_Payout->m_MultiplyAward;
    if (m_Payout->m_bJackpot) m_IsJackpotWin = true;
    TraceSpin(m_Reel->currentWindow(), lineWin + award);
    CaptureWin(lineWin + award);
    if (!m_FreeSpinMode) ReportWin();
    // Every spin that comes to rest, a free, granted or respun one too, spends its bet from the boost
    // balance.
    if (m_BoostBalance != 0) m_BoostBalance -= TotalBet();
    if (anyHit(m_Payout->m_LineWin)) {
        playWinSound();
        if (m_FreeSpinMode) m_BonusFrame->play("Left");
        m_Reel->showWinIcons(m_Payout->m_WinCells, false);
        DisplayWinMoney(lineWin);
        m_SpinWin += lineWin;
        award == 0 ? scheduleOnce(&ZEz::hideWinMoney, kShowWin)
                   : scheduleOnce(&ZEz::applyMultiplyAward, kShowWin);
    } else if (m_FreeSpinMode) {
        showReverseWin();
    } else {
        endWinAnimation();
    }
}

void ZEz::showReverseWin() {
    initWinLine();
    m_SpinWin = m_Payout->m_TotalWin + m_Payout->m_MultiplyAward;
    m_ReversePassDone = true;
    calculateReversePayout();
    showLines(m_ReverseLines, "line/bet_line_bonus_%02d_02.png", true);
    const Money lineWin = m_Payout->m_TotalWin;
    const Money award = m_Payout->m_MultiplyAward;
    if (m_Payout->m_bJackpot) m_IsJackpotWin = true;
    TraceSpin(m_Reel->currentWindow(), lineWin + award);
    CaptureWin(lineWin + award);
    ReportWin();
    if (!anyHit(m_Payout->m_LineWin)) return endWinAnimation();
    playWinSound();
    m_BonusFrame->play("Right");
    m_Reel->showWinIcons(m_Payout->m_WinCells, false);
    if (m_SpinWin == 0) {
        DisplayWinMoney(lineWin);
    } else {
        m_WinCounter->setVisible(true);
        m_WinCounter->StartIncreaseAnimation(m_SpinWin, lineWin, false, kCountStep);
    }
    m_SpinWin += lineWin;
    award == 0 ? scheduleOnce(&ZEz::hideWinMoney, kShowWin)
               : scheduleOnce(&ZEz::applyMultiplyAward, kShowWin);
}

void ZEz::applyMultiplyAward() {
    const float height = m_Reel->iconAt(0, 0)->contentSize().height;
    for (int i = 0; i < kReels * kRows; ++i) {
        const int reel = i % kReels;
        const int row = i / kReels;
        const int value = m_Reel->valueOfReel(reel, row);
        if (!m_Payout->m_WinCells[i] || value < kShoeX2) continue;
        auto sprite = Sprite::create(Path(format("multi_0%d.png", multiplierOf(value))));
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setScale(0.1f);
        // At the layer's own depth, under the win counter and the top bar.
        Sprite* shown = addAt(sprite, {480, 320 + (row - 1) * height}, 0, kMultiplySprite);
        shown->runAction(sequence(scaleTo(0.1f, 1.0f), delay(1.2f), scaleTo(0.2f, 0),
                                  call(this, &ZEz::removeMultiplySprite)));
    }
    const Money award = m_Payout->m_MultiplyAward;
    m_WinCounter->setVisible(true);
    m_WinCounter->StartIncreaseAnimation(m_SpinWin, award, false, kCountStep);
    m_SpinWin += award;
    m_Reel->showMultiplyAnimation();
    m_UpdateState = kCountingMultiply;
    scheduleUpdate();
}

void ZEz::removeMultiplySprite() {
    while (Node* sprite = childByTag<Node>(kMultiplySprite)) sprite->removeFromParent();
}

void ZEz::hideWinMoney() {
    m_WinCounter->setVisible(false);
    endWinAnimation();
}

// Credits the spin's win, which the room has captured.
Money ZEz::creditSpinWin() {
    SettleWin();
    return std::exchange(m_SpinWin, 0);
}

void ZEz::startRespin() {
    m_RespinGauge->runAction(progressTo(kGaugeFill, 100));
    m_Reel->showFixAnimation();
    scheduleRespin(kRespinAfter);
}

// Under a popup the respin waits for its close, still scheduled.
void ZEz::scheduleRespin(float delay) {
    scheduleOnce("respin", delay, [this](float) {
        if (CheckPopupList()) return scheduleRespin(0);
        m_IsSpecialMode = true;
        // The reels start a respin by themselves: it is not one of the player's spins.
        ChargeSpin(false);
        m_Reel->respin();
    });
}

void ZEz::endWinAnimation() {
    if (m_FreeSpinMode && !m_ReversePassDone) return showReverseWin();
    m_IsSpecialMode = false;
    m_RespinGauge->stopAllActions();
    m_RespinGauge->setPercentage(0);
    const bool isBig = CheckBigHitMission(m_SpinWin);
    const Money multiple = m_LineBet > 0 ? m_SpinWin / m_LineBet : 0;
    const auto popupOr = [&](auto otherwise) {
        if (m_IsJackpotWin) {
            DisplayJackpotWin();
        } else if (isBig) {
            m_IsBigHitMission = true;
            ShareBigHit(multiple);
        } else {
            otherwise();
        }
    };
    if (m_Reel->m_bRespinReady) {
        initWinLine();
        popupOr([this] { startRespin(); });
        // A respin within free spins belongs to their series, whose total goes on.
        m_FreeSpinTotal = m_FreeSpinMode ? m_FreeSpinTotal + m_SpinWin : 0;
        creditSpinWin();
        return;
    }
    if (!m_FreeSpinMode && m_Reel->CheckIfFreeSpin()) {
        initWinLine();
        m_BonusPending = true;
        popupOr([this] {
            m_Reel->showScatterAnimation();
            PlayBackgroundMusic("oz_bonus_bg.mp3");
            scheduleOnce(&ZEz::afterScatterAnimation, kScatterShow);
        });
        creditSpinWin();
        m_FreeSpinTotal = 0;
        return;
    }
    if (m_Reel->m_FreeSpinLeft == 0) {
        const bool seriesEnded = m_FreeSpinMode;
        if (seriesEnded) {
            m_BonusPending = true;
            m_FreeSpinTotal += m_SpinWin;
        }
        const bool winsOn = m_SpinWin > 0;
        popupOr([&] {
            if (!m_IsAuto || seriesEnded) {
                if (seriesEnded) {
                    showSeriesEnd(true);
                } else {
                    m_SpinState = slot::SpinState::Idle;
                }
            } else {
                scheduleOnce(&ZEz::autoSpinByScheduler, winsOn ? kAutoAfterWin : kAutoAfterLoss);
            }
        });
        creditSpinWin();
        EndFreeSpins(AutoPlay::AsItWas);
        CheckButtonStatus();
        return;
    }
    initWinLine();
    popupOr([this] { scheduleOnce(&ZEz::doFreeSpin, kNextFreeSpin); });
    m_FreeSpinTotal += m_SpinWin;
    creditSpinWin();
}

// The end panel of a series, and the way back after it.
void ZEz::showSeriesEnd(bool fadesIn) {
    DisplayWinMoney(m_FreeSpinTotal);  // under the panel, as long as it shows
    m_FreeSpinEndPanel->setVisible(true);
    if (fadesIn) {
        m_FreeSpinEndPanel->setOpacity(0);
        m_FreeSpinEndPanel->runAction(fadeIn(kEndPanelFade));
    }
    PlayBackgroundMusic("oz_end_freespin.mp3");
    scheduleOnce(&ZEz::goNormalStage, kNormalStageAfter);
    prepareNormalStage();
    m_BonusPending = false;
}

void ZEz::DisplayJackpotWin() {
    const bool autoSpin = m_IsAuto;
    Room::DisplayJackpotWin();
    m_IsAuto = autoSpin;
    CheckButtonStatus();
}

// The popups' closing notices arrive before the frame's schedules, which go on from there (as after the
// reels' notice), so that the waits after a popup count from the frame after its close.
void ZEz::OnBigWinClose() {
    Room::OnBigWinClose();
    after(0, [this] { afterPopup(false); });
}

void ZEz::OnJackPotClose() {
    Room::OnJackPotClose();
    after(0, [this] { afterPopup(true); });
}

void ZEz::showJackpotPartyPopup() {
    slot::detail::party().m_PartyPopupShown = true;
    if (slot::ports().events) slot::ports().events->showJackpotParty(*this, false);
}

// What a big win's or a jackpot's popup held up. A jackpot ends automatic spins, a big win does not.
void ZEz::afterPopup(bool jackpot) {
    CheckButtonStatus();
    if (m_Reel->m_bRespinReady) {
        if (!m_Reel->isSpinning() && !isScheduled("respin")) startRespin();
        return;
    }
    if (!m_BonusPending) {
        if (m_Reel->m_FreeSpinLeft >= 1) {
            scheduleOnce(&ZEz::doFreeSpin, kNextFreeSpin);
        } else if (m_IsAuto && !m_FreeSpinMode && !jackpot) {
            scheduleOnce(&ZEz::autoSpinByScheduler, kAutoAfterLoss);
        } else {
            if (jackpot && !m_FreeSpinMode) m_IsAuto = false;
            m_SpinState = slot::SpinState::Idle;
            CheckButtonStatus();
        }
        return;
    }
    if (!m_FreeSpinMode && m_Reel->CheckIfFreeSpin()) {
        m_Reel->showScatterAnimation();
        PlayBackgroundMusic("oz_bonus_bg.mp3");
        scheduleOnce(&ZEz::afterScatterAnimation, kScatterShowAfterPopup);
        m_BonusPending = false;
    } else {
        showSeriesEnd(false);
    }
}

void ZEz::DisplayWinMoney(Money amount) {
    if (amount <= 0) return;
    m_WinCounter->MakeMoneySprite(amount);
    m_WinCounter->setVisible(true);
}

void ZEz::playWinSound() { PlayInstanceSound(format("oz_win%d.mp3", core::random().below(4) + 1)); }

void ZEz::initWinLine() {
    for (auto* lines : {&m_NormalLines, &m_BonusLines, &m_ReverseLines}) {
        for (Sprite* line : *lines) {
            if (line) line->setVisible(false);
        }
    }
}

// The pictures of the lines that hit, each made when it is first needed; `reverse` hides those that missed.
void ZEz::showLines(std::array<Sprite*, kLines>& lines, const char* picture, bool reverse) {
    for (int g = 0; g < kLines; ++g) {
        if (!m_Payout->m_LineWin[g]) {
            if (reverse && lines[g]) lines[g]->setVisible(false);
            continue;
        }
        if (!lines[g]) {
            auto sprite = Sprite::create(Path(format(picture, g + 1)));
            sprite->setAnchorPoint({0, 0});
            sprite->setPosition(0, 0);
            lines[g] = m_LineLayer->addChild(sprite);
        }
        lines[g]->setVisible(true);
    }
}

void ZEz::freeLines(std::array<Sprite*, kLines>& lines, const char* picture) {
    for (int g = 0; g < kLines; ++g) {
        if (!lines[g]) continue;
        lines[g]->removeFromParent();
        lines[g] = nullptr;
        TextureCache::instance().remove(Path(format(picture, g + 1)));
    }
}

void ZEz::checkLineResource() {
    const auto made = [](const std::array<Sprite*, kLines>& lines) {
        return static_cast<int>(
            std::ranges::count_if(lines, [](const Sprite* line) { return line != nullptr; }));
    };
    bool freed = false;
    if (m_FreeSpinMode) {
        const int b = made(m_BonusLines);
        const int r = made(m_ReverseLines);
        if (b >= kFreedLines || b + r >= kFreedLines) {
            freeLines(m_BonusLines, "line/bet_line_bonus_%02d_01.png");
            freed = true;
        }
        if (r >= kFreedLines || b + r >= kFreedLines) {
            freeLines(m_ReverseLines, "line/bet_line_bonus_%02d_02.png");
            freed = true;
        }
    } else if (made(m_NormalLines) >= kFreedLines) {
        freeLines(m_NormalLines, "line/bet_line_%02d_01.png");
        freed = true;
    }
    if (freed) CMiscFunc::PurgeMemoryLite();
}

}  // namespace oz
