// What follows a stop: the scoring with the super wild, the stones and the black marks, the Medusa's respin,
// the black Pegasus, a big respin win counted in line by line, and the closing step that releases the
// machine.
#include "titles/vuzuzur/machine.h"

namespace vuzuzur {

using namespace engine;

namespace {

constexpr float kFeatureSeconds = 1.9f;
constexpr float kWinSeconds = 0.5f;
constexpr float kLineSeconds = 0.6f;
constexpr float kAfterCount = 1.5f;        // from the last line's count to the closing step
constexpr float kEntryLineSeconds = 0.7f;  // of the wait for the bonus, for each line of a count that wins it
constexpr float kTriggerSeconds = 2;
constexpr float kAfterBigWin = 1;
constexpr float kMultipliedCredit = 1.5f;
constexpr float kBeforeBonusEnd = 2;  // after the closing step of a last spin that won
constexpr int kMsPerCountedLine = 100;
constexpr int kMsPerMultipliedBet = 3;

std::vector<slot::Cell> onLastReel(const slot::Window& window, int symbol) {
    std::vector<slot::Cell> cells;
    for (int row = 0; row < window.rows(); ++row) {
        if (window[kReels - 1][row] == symbol) cells.push_back({kReels - 1, row});
    }
    return cells;
}

}  // namespace

void CVuzuzur::CalculateScore() {
    const bool respin = m_IsSpecialMode;
    if (m_SuperWildReel > 0) {
        m_HeldWildReel = m_SuperWildReel;
        RebuildHeld();
        m_Window = WindowAt(m_ReelPos);
    }
    m_IsStonesInPlay = false;
    for (const auto& reel : m_Marks) m_IsStonesInPlay |= respin && std::ranges::count(reel, Mark::Stone) > 0;

    const Scan scan = scanWindow(m_Window, m_FreeSpinMode && m_FreeSpinLeft >= 2);
    const bool medusa = !scan.medusas.empty();
    const bool pegasus = !scan.pegasi.empty();
    if (medusa) m_IsBlackMark = false;
    if (pegasus) m_IsBlackMark = true;

    m_NewArtifacts = 0;
    const Money lineWin = EvaluateSpin();
    m_HitList.insert(m_HitList.end(), scan.medusas.begin(), scan.medusas.end());
    m_HitList.insert(m_HitList.end(), scan.pegasi.begin(), scan.pegasi.end());
    m_LineWin = lineWin;
    const Money total = m_AllWinsMultiple > 0 ? lineWin * m_AllWinsMultiple : lineWin;
    m_LastWin = total;
    m_IsBigHitMission = CheckBigHitMission(total);

    const std::vector<Cell> scatters = m_Window.find(Scatter);
    const bool triggers = !m_FreeSpinMode && std::ssize(scatters) >= kScattersToTrigger;
    if (triggers) m_HitList.insert(m_HitList.end(), scatters.begin(), scatters.end());
    DisplayWildReel(total > 0);
    ScoreWin(total);  // a respin's result is reported as part of the feature
    m_IsSpecialMode = false;
    MarkSpinEnd(slot::nowMs());

    m_IsBigRespinWin = m_IsStonesInPlay && total / m_LineBet >= kBigRespinBets;
    if (m_IsBigRespinWin) {
        m_IsBigHitMission = false;
        CountFeature("line_by_line");
    } else {
        if (m_AllWinsMultiple >= 2 && total > 0) SweepBanner(kWinSeconds);
        showWinBettingLine();
    }
    if (triggers) {
        SetBonusModeResource();
        m_IsBonusJustTriggered = true;
        BeginFreeSpins(kBonusSpins);
        ShowTorches(false);
    }

    float stepDelay = m_NewArtifacts > 0 ? kFeatureSeconds : 0;
    if (total == 0 && !triggers) {
        MarkSpinEnd(slot::nowMs() - kHasteAfterLoss);
    } else if (total > 0) {
        stepDelay += kWinSeconds;
        const bool bonusWin = m_FreeSpinMode && !m_IsBonusJustTriggered;
        if (bonusWin) m_FreeSpinWin += total;
        ShowTorches(bonusWin);
    }
    if (!m_IsBigRespinWin) {
        if (m_AllWinsMultiple < 2) {
            DisplayWinMoney(total);
        } else {
            m_IsBigHitMission = false;  // the multiplied win is shown, and shared, by the closing step
            DisplayWinMoney(lineWin);
        }
        KeepWinClearOfHits();
    }
    // Each win's big-win popup opens once: here, after a line-by-line count (as it begins, when it wins the
    // bonus), or after a multiplied count.
    ShareBigHitOrSettle(total, PlainWin::Later);

    if (triggers) {
        ShowTorches(true);
        PlayBackgroundMusic("bonus_bg.mp3");
        if (m_IsBigRespinWin) {
            // The count's big win opens as the count begins, and the bonus waits for both.
            DrawOneBettingLine();
            m_IsEntryAfterBigWin = !m_IsJackpotWin && CheckBigHitMission(total);
            if (m_IsEntryAfterBigWin) {
                m_IsBigHitMission = true;
                ShareBigHit(total / m_LineBet);
            }
        } else {
            // After a big win the bonus waits for its popup, and begins a second after it has closed;
            // otherwise its entry is a timed action, which goes on under a popup.
            if (m_IsBigHitMission) {
                AfterPopupsClosed([this] { DisplayEnterBonusMode(); });
            } else {
                m_Steps.timed(stepDelay + kTriggerSeconds, [this] { DisplayEnterBonusMode(); });
            }
        }
    } else {
        // The closing step comes the feature's time after the feature, which waits for the win's. Both are
        // timed actions, which go on under a popup.
        if (medusa) {
            m_Steps.timed(stepDelay, [this] { StoneAction(); });
            stepDelay += kFeatureSeconds;
        } else if (m_IsBlackMark && pegasus) {
            if (m_IsBigRespinWin) {
                // The line count's 0.6 s a line come first: the Pegasus follows its last line.
                m_PegasusAfterCount = stepDelay;
            } else {
                m_Steps.timed(stepDelay, [this] { PegasusAction(); });
                stepDelay += kFeatureSeconds;
            }
        }
        if (m_IsBigRespinWin) {
            DrawOneBettingLine();
        } else {
            ModifyReelStatusAfter(stepDelay);
        }
    }
    m_SuperWildReel = 0;
}

// Every Vuzuzur on reels 1 to 4, and every marked cell, turns to stone for the respin that follows.
void CVuzuzur::StoneAction() {
    hideAllWinLines();
    PlayInstanceSound("medusaOpen.mp3");
    m_HitList = onLastReel(m_Window, Medusa);
    DisplayWildReel(true);
    for (int reel = 0; reel < kMarkedReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (MarkAt({reel, row}) == Mark::None && m_Window[reel][row] != Vuzuzur) continue;
            SetMark({reel, row}, Mark::Stone);
            m_Overlays[reel][row]->StartAnimationOnce(0.065f);
        }
    }
    m_IsSpecialMode = true;
}

// The black Pegasus marks every Vuzuzur on reels 1 to 4 for the rest of the bonus.
void CVuzuzur::PegasusAction() {
    PlayInstanceSound("blackPegasusOpen.mp3");
    m_HitList = onLastReel(m_Window, BlackPegasus);
    DisplayWildReel(true);
    for (int reel = 0; reel < kMarkedReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const Cell cell{reel, row};
            if (MarkAt(cell) == Mark::Stone || m_Window[cell] != Vuzuzur) continue;
            if (MarkAt(cell) == Mark::Black && m_IsSpecialMode) continue;
            SetMark(cell, Mark::Black);
            m_Overlays[reel][row]->StartGetAnimationOnce(Path("icon_vuzuzur_black"), 0.045f);
        }
    }
    CountFeature("black_pegasus");
}

void CVuzuzur::ModifyReelStatus() {
    const bool bigWin = !m_IsJackpotWin && m_LastWin > 0 && CheckBigHitMission(m_LastWin);
    bool settleLater = false;
    if (m_FreeSpinMode && !m_IsBonusJustTriggered && m_LineWin > 0) {
        m_WinCounter->MakeMoneySprite(m_LineWin);
        m_WinCounter->setVisible(true);
        if (m_AllWinsMultiple >= 2) {
            settleLater = true;
            const Money total = m_LineWin * m_AllWinsMultiple;
            PlayInstanceSound("allwinsEff.mp3");
            m_WinCounter->StartIncreaseAnimation(m_LineWin, total - m_LineWin, false, 0.02f);
            m_IsBigHitMission = !m_IsJackpotWin && CheckBigHitMission(total);
            MarkSpinEnd(slot::nowMs() + kMsPerMultipliedBet * (total / m_LineBet));
            // The balance takes the multiplied win as the count ends, under a big win's popup if one opens.
            if (m_IsBigHitMission) {
                ShareBigHitAndSettle(total, kMultipliedCredit);
            } else {
                after(kMultipliedCredit, [this](float) { SetBalance(); });
            }
        }
    }
    if (!settleLater) SetBalance();
    // A bonus spin is counted down as the spin closes, while a multiplied win is still counting.
    if (m_IsBonusJustTriggered) {
        m_IsBonusJustTriggered = false;
    } else if (m_FreeSpinMode && m_FreeSpinLeft > 0 && !m_IsSpecialMode) {
        --m_FreeSpinLeft;
        if (m_FreeSpinLeft < 3 && m_FreeSpinPanel) {
            if (m_FreeSpinLeft != 2) m_FreeSpinPanel->SetChangeTextImage(m_Folder, true);
            m_FreeSpinPanel->SetLeftSpin({70, 21});
        }
    }
    if (m_FreeSpinMode && m_FreeSpinLeft == 0) {
        // The bonus is over. Its last win's popup, if it had one, has opened already: the end comes a second
        // after it has closed. Whether it had one goes by the spin's total, which is the line win itself
        // while no artifact has raised the multiple.
        EndFreeSpins();
        if (bigWin) {
            AfterPopupsClosed([this] { DisplayBonusEnd(); });
        } else {
            m_Steps.timed(m_LineWin > 0 ? kBeforeBonusEnd : 0, [this] { DisplayBonusEnd(); });
        }
    } else {
        Release();
    }
}

void CVuzuzur::SetBalance() { SettleWin(); }

void CVuzuzur::Release() {
    EndSpin();
    m_LastStopTime = m_ReleaseTime;
}

// The lightning strikes one of reels 2 to 4 while all of them run on for a while.
void CVuzuzur::LightningEffectStart() {
    PlayInstanceSound("wildEff.mp3");
    if (m_SuperWildIcon) return;
    const Ref<CSlotIcon> icon = CSlotIcon::create(m_Folder, "icon_superwild", Wild, 1);
    m_SuperWildReel = kSuperWildReels[slot::coarseDraw(core::random()) % kSuperWildReels.size()];
    const Vec2 middle = m_Layout.cellInWindow({m_SuperWildReel, 1});
    icon->setPosition(middle - icon->contentSize().center());
    m_SuperWildIcon = m_IconLayer2->addChild(icon, slot::kReelsDepth);
    m_SuperWildIcon->StartAnimationOnce(0.05f);
    CountFeature("super_wild");
}

void CVuzuzur::removeOneReelWild() {
    if (!m_SuperWildIcon) return;
    std::exchange(m_SuperWildIcon, nullptr)->removeFromParent();
    m_HeldWildReel = 0;
    RebuildHeld();
    SpriteFrameCache::instance().removeSheet(Path("icon_superwild.plist"));
    TextureCache::instance().purge();  // what is still shown stays with its sprites
}

// A big respin win: each line but the last is shown in turn while the counter takes a share of the win, and
// then all of them while it counts the rest.
void CVuzuzur::DrawOneBettingLine() {
    DisplayWildReel(true);
    const int lines = static_cast<int>(m_WinLines.size());
    m_CountedAmount = 0;
    m_CountIndex = 0;
    StopCoinAnimation();
    for (int k = 0; k + 1 < lines; ++k) {
        m_LineAmounts[k] = m_LineWin / (lines - 1) / 2;
        m_Steps
            .then([this, k] {
                if (k > 0) hideLine(m_WinLines[k - 1]);
                showLine(m_WinLines[k]);
            })
            .runsOn()
            .timed(kLineSeconds, [this] { ResumeAnimation(); });
    }
    m_Steps.then([this] { DrawAllBettingLine(); }).runsOn();
}

void CVuzuzur::StopCoinAnimation() { m_WinCounter->stopAllActions(); }

void CVuzuzur::ResumeAnimation() {
    m_WinCounter->setVisible(true);
    const Money amount = m_LineAmounts[m_CountIndex++];
    m_WinCounter->StartIncreaseAnimation(m_CountedAmount, amount, false, 0.01f);
    m_CountedAmount += amount;
}

void CVuzuzur::DrawAllBettingLine() {
    // A count that wins the bonus has shared its big win as it began.
    const bool big =
        !m_IsBonusJustTriggered && !m_IsJackpotWin && m_AllWinsMultiple < 2 && CheckBigHitMission(m_LineWin);
    if (big) {
        m_IsBigHitMission = true;
        ShareBigHit(m_LineWin / m_LineBet);
    }
    showWinBettingLine();
    if (m_CountedAmount > 0) {
        // With a multiple, to the line win times one less; the closing step counts on from the line win.
        const Money target = m_AllWinsMultiple >= 2 ? m_LineWin * (m_AllWinsMultiple - 1) : m_LineWin;
        m_WinCounter->StartIncreaseAnimation(m_CountedAmount, target - m_CountedAmount, false, 0.02f);
        if (m_AllWinsMultiple >= 2 && m_LineWin > 0) SweepBanner(0.8f);
    } else {
        // A single line has had no share counted in: without this the counter would never show its win.
        DisplayWinMoney(m_LineWin);
    }
    KeepWinClearOfHits();
    MarkSpinEnd(slot::nowMs() + kMsPerCountedLine * static_cast<int>(m_WinLines.size()));
    if (m_IsBonusJustTriggered) {
        // Without a big win the bonus begins after the count's lines, the win's wait, 0.7 s a line and the
        // trigger's. Its entry closes the spin: a closing step of the count's own would free the machine for
        // a bonus spin before the entry.
        const int lines = static_cast<int>(m_WinLines.size());
        const float rest = kWinSeconds + kEntryLineSeconds * static_cast<float>(lines) + kTriggerSeconds;
        if (std::exchange(m_IsEntryAfterBigWin, false)) {
            AfterPopupsClosed([this] { DisplayEnterBonusMode(); });
        } else {
            m_Steps.timed(rest, [this] { DisplayEnterBonusMode(); });
        }
    } else {
        // A black Pegasus of the respin comes the win's wait after the last line, before or after the
        // closing step; the next spin waits for it either way.
        const std::optional<float> pegasus = std::exchange(m_PegasusAfterCount, std::nullopt);
        if (pegasus && *pegasus <= kAfterCount) RunAfter(*pegasus, [this] { PegasusAction(); });
        ModifyReelStatusAfter(kAfterCount);
        if (pegasus && *pegasus > kAfterCount) RunAfter(*pegasus, [this] { PegasusAction(); });
    }
}

// A second after the popups have closed, as the frame loop finds them gone; that second is timed, and goes on
// under a popup that opens in it.
void CVuzuzur::AfterPopupsClosed(std::function<void()> action) {
    m_Steps.until([this] { return !CheckPopupList(); })
        .wait(kAfterBigWin)
        .runsOn()
        .then(std::move(action))
        .runsOn();
}

// Timed from now, and going on under a popup: the spin closes beneath a big win's.
void CVuzuzur::ModifyReelStatusAfter(float seconds) {
    RunAfter(seconds, [this] { ModifyReelStatus(); });
}

// At so many seconds from now, whatever the steps before it take, unless they take longer.
void CVuzuzur::RunAfter(float seconds, std::function<void()> action) {
    const std::int64_t due = slot::nowMs() + static_cast<std::int64_t>(seconds * 1000);
    m_Steps.until([due] { return slot::nowMs() >= due; }).runsOn().then(std::move(action)).runsOn();
}

// The banner of the multiple, from the left edge across the screen.
void CVuzuzur::SweepBanner(float after) {
    const int index = m_AllWinsMultiple - 2;
    if (index < 0 || index >= std::ssize(m_AllWinsBanners) || !m_AllWinsBanners[index]) return;
    const Size screen = slot::kScreen;
    m_AllWinsBanners[index]->runAction(sequence(delay(after), show(),
                                                easeIn(moveTo(0.2f, screen.center()), 0.5f), delay(0.8f),
                                                easeIn(moveTo(0.2f, {screen.width, screen.height / 2}), 0.5f),
                                                hide(), moveTo(0.1f, {0, screen.height / 2})));
}

}  // namespace vuzuzur
