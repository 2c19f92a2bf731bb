// A spin's result: its lines, the payout walk that counts in what each multi-wild adds, the respin that two
// multi-wilds without a win earn, and the end of the spin, which credits it.
#include "titles/vodav/machine.h"

namespace vodav {

using namespace engine;

namespace {

constexpr int kWalkWaitFrames = 90;  // 1.5 s: a multi-wild counts in only after more than this
constexpr float kAfterWin = 2;
constexpr int kHasteAfterWin = 500;
constexpr int kOverReels = 4;
constexpr int kWalkDepth = slot::kReelsDepth + 2;
constexpr int kLeftNumbers = 13;
constexpr int kFlowerFrames = 9;
constexpr Color4 kLineWhite{255, 255, 255, 255};
constexpr Color4 kLineBlue{0, 0, 255, 255};
constexpr Color4 kLineRed{255, 0, 0, 255};
constexpr Color4 kLineFaint{255, 255, 255, 128};
constexpr Color kGrey{80, 80, 80};  // the symbols that take no part in a win

enum LineStyle { Normal = 1, Crossing = 2 };

}  // namespace

// The line numbers, the payout walk's layers and the superwild that marks a held reel.
void CVodav::BuildLines() {
    initLine();
    m_WalkLayer = AddWindowLayer(kWalkDepth);
    // The dropped roses lie under the walk's multipliers, its flower and the roses' markers.
    m_RandomWildLayer = m_WalkLayer->addChild(Node::create(), 1);
    m_WildIconLayer = m_WalkLayer->addChild(Node::create(), 1);
    m_PayoutFlower = m_WalkLayer->addAt(Sprite::create(Path("bonus/payout_flower_01.png")), {}, 2);
    m_PayoutFlower->setVisible(false);
    for (int n = 1; n <= kFlowerFrames; ++n) {
        m_FlowerFrames.push_back(SpriteFrame::create(Path(format("bonus/payout_flower_%02d.png", n))));
    }
    for (int reel = 0; reel < kReels; ++reel) {
        const Ref<CSlotIcon> icon = CSlotIcon::create(m_Folder, "icon_vodav_superwild", Jackpot);
        const Vec2 centre = m_Layout.cellInWindow({reel, 1});
        icon->setPosition(centre - icon->contentSize().center());
        icon->setVisible(false);
        m_SuperWild[reel] = m_WalkLayer->addChild(icon, kOverReels);
    }
}

// The line numbers, 1 to 13 on the left of the reels and the rest on the right, beneath the drawn lines.
void CVodav::initLine() {
    const Rect window = m_Layout.window;
    for (int line = 0; line < m_LineCount; ++line) {
        const bool left = line < kLeftNumbers;
        Sprite* number = m_MachineLayer->addAt(
            Sprite::create(Path(format("line/line_normal_%d.png", line + 1))),
            {left ? window.x - 18 : window.x + window.width + 18, window.y + window.height / 2},
            slot::kLineNumberDepth);
        number->setVisible(false);
        m_LineNumbers.push_back(number);
    }
}

// The highest multi-wild of each reel; the reels that show one are held if a respin follows.
void CVodav::SetWild() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (isMultiWild(m_Window[reel][row])) m_WildRow[reel] = row;
        }
    }
}

void CVodav::CalculateScore() {
    const bool respin = m_IsSpecialMode;
    m_WinLines.clear();
    m_HitList.clear();
    SetWild();
    const Money award = CalculatePayout(false);
    const Money win = award + m_MultiExtra;
    // The lines' win with what their multi-wilds add.
    TraceSpin(PlayedWindow(), win);
    const std::vector<Cell> scatters = m_Window.find(Scatter);
    const bool triggers = std::ssize(scatters) >= kScattersToTrigger && !m_FreeSpinMode;
    if (std::ssize(scatters) >= kScattersToTrigger) {
        for (const Cell cell : scatters) {
            if (m_RandomWildValue[cell.reel][cell.row] == 0) m_HitList.push_back(cell);
        }
    }
    m_LastWin = win;
    ScoreWin(win);
    // The free spins' total begins with the spin that wins them.
    if (m_FreeSpinMode || triggers) m_FreeSpinWin += win;
    m_IsRespinDue = !respin && win == 0 && !triggers && MultiWildCount() >= kWildsToRespin;
    if (triggers) AwaitFreeSpins();

    RedisplayReel();
    if (!m_HitList.empty()) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                CSlotIcon* icon = IconAt({reel, row});
                if (icon && !IsHit({reel, row})) SetSlotIconColor(*icon, kGrey);
            }
        }
    }
    showWinBettingLine();
    // A spin that won nothing silences what is still sounding, the last reel's stop with it.
    if (win == 0) core::sound().StopAllEffect();
    DisplayWinMoney(award);
    KeepWinClearOfHits();
    // The jackpot's popup opens as the win shows; the wait after the win runs on under it.
    if (m_IsJackpotWin) DisplayJackpotWin();
    if (win > 0) PlayInstanceSound("win.mp3");
    if (award > 0 && m_MultiExtra > 0) DisplayWildAction();
    // After the trigger, or after its payout walk: what nothing shows is let go, the win is credited a second
    // later and the free spins open a second after that.
    if (triggers) {
        m_Steps.then([] { CMiscFunc::PurgeMemoryLite(); }).runsOn();
        // Both timed, under a popup too.
        m_Steps.timed(1, [this] { DisplayWinBalance(); }).timed(1, [this] { AwardFreeSpins(kFreeSpins); });
        return;
    }
    // Timed from the stop or the walk's end, the spin's end goes on under any popup: a respin is set up as
    // the spin is scored, a loss ends on the next frame, and a win is credited two seconds later. The next
    // spin or the respin waits for the popup to close.
    if (win > 0) {
        m_Steps.wait(kAfterWin).runsOn();
    } else if (!m_IsRespinDue) {
        m_Steps.waitFrames(1).runsOn();
    }
    m_Steps.then([this] { ModifyReelStatus(); }).runsOn();
}

// A multiplied win counts in one multi-wild at a time, from the first reel and each reel from the bottom.
void CVodav::DisplayWildAction() {
    CountFeature("multiplier");
    m_PayoutCursor = {};
    m_WalkFrame = 0;
    m_IsFlowerShowing = false;
    m_Steps.until([this] { return WildAnimation(); });
    // A frame's work on the machine's clock: it goes on under a popup.
    m_Steps.runsOn().then([this] { m_PayoutCursor = kWalkDone; }).runsOn();
}

// A frame of the payout walk, which is done as it passes the last reel. It looks at a cell a frame and passes
// on at once where no multi-wild stands; at one it waits until more than 1.5 s have gone by since the stop,
// and then counts in the cell's share, or passes on if the cell earned nothing. A count holds the walk until
// the counter has counted it, the coins ringing in every frame.
bool CVodav::WildAnimation() {
    // From the frame after the stop.
    if (m_WalkFrame++ == 0) return false;
    if (m_PayoutCursor.reel >= kReels) return true;
    const Cell at = m_PayoutCursor;
    const auto advance = [this] {
        if (++m_PayoutCursor.row < kRows) return;
        m_PayoutCursor.row = 0;
        ++m_PayoutCursor.reel;
    };
    const bool waited = m_WalkFrame - 1 > kWalkWaitFrames;
    if (m_Window[at] < WildX1) {  // no multi-wild here
        advance();
        return false;
    }
    if (m_IsFlowerShowing && !IsWinCounting()) {
        m_PayoutFlower->setVisible(false);
        m_IsFlowerShowing = false;
        advance();
    } else if (!m_IsFlowerShowing && waited) {
        const auto share = std::ranges::find_if(m_MultiCells, [at](const CMultiWildInfo& cell) {
            return Cell{cell.m_Reel, cell.m_Row} == at;
        });
        if (share == m_MultiCells.end() || share->m_TotalAward <= 0) {
            advance();
        } else {
            m_IsFlowerShowing = true;
            ShowPayoutFlower(*share);
        }
    }
    if (IsWinCounting()) PlayInstanceSound("coinspin.mp3");
    return false;
}

// A flower opens over the cell, its multiplier shows there and the counter counts its share in.
void CVodav::ShowPayoutFlower(const CMultiWildInfo& cell) {
    const Cell at{cell.m_Reel, cell.m_Row};
    const Vec2 centre = m_Layout.cellInWindow(at);
    m_WinCounter->setVisible(true);
    m_WinCounter->StartIncreaseAnimation(m_BaseAward, cell.m_TotalAward, false, 0);
    m_BaseAward += cell.m_TotalAward;
    checkbettingline(cell.m_Reel, cell.m_Row);

    m_PayoutFlower->setPosition(centre);
    m_PayoutFlower->setVisible(true);
    m_PayoutFlower->stopAllActions();
    m_PayoutFlower->runAction(sequence(delay(0.1f), call([this](Node*) { PlayMultipleSound(); }),
                                       animate(m_FlowerFrames, 0.1f), hide()));

    Sprite* wild = m_WildIconLayer->addAt(Sprite::create(Path(GetWildIcon(m_Window[at]))), centre);
    const auto pulse = [] { return sequence(scaleTo(0.1f, 1.3f), delay(0.4f), scaleTo(0.1f, 1)); };
    wild->runAction(pulse());
    m_WinCounter->runAction(pulse());
    if (m_RoseMarker[at.reel][at.row]->isVisible()) m_RoseMarker[at.reel][at.row]->runAction(pulse());
    if (Sprite* rose = m_RandomWild[at.reel][at.row]) rose->runAction(pulse());
}

// The winning lines that cross the cell stand out; the others fade.
void CVodav::checkbettingline(int reel, int row) {
    for (const int line : m_WinLines) {
        ChangeBettingLine(line, GetYIndexByBetLine(line, reel) == row ? Crossing : Normal);
    }
}

void CVodav::ChangeBettingLine(int line, int style) {
    if (!m_WinLineDrawer || line < 0 || line >= std::ssize(m_LineNumbers)) return;
    m_WinLineDrawer->hideLine(line);
    Sprite* number = m_LineNumbers[line];
    if (style == Crossing) {
        m_WinLineDrawer->showLine(line, kLineRed, kLineWhite);
        number->setImage(Path(format("line/line_bonus_%d.png", line + 1)));
        number->setVisible(true);
    } else {
        m_WinLineDrawer->showLine(line, kLineFaint, kLineFaint);
        number->setImage(Path(format("line/line_normal_%d.png", line + 1)));
    }
}

void CVodav::DrawBettingLine(int line) {
    if (line >= 0 && line < std::ssize(m_LineNumbers)) m_LineNumbers[line]->setVisible(true);
    if (m_WinLineDrawer) m_WinLineDrawer->showLine(line, kLineWhite, kLineBlue);
}

void CVodav::ClearBettingLine() {
    if (m_WinLineDrawer) m_WinLineDrawer->hideAllLines();
    for (int line = 0; line < std::ssize(m_LineNumbers); ++line) {
        Sprite* number = m_LineNumbers[line];
        if (number->isVisible()) {
            number->setImage(Path(format("line/line_normal_%d.png", line + 1)));
            number->setVisible(false);
        }
    }
}

void CVodav::PlayMultipleSound() { PlayInstanceSound("MultipleEffect.mp3"); }

void CVodav::ClearWild() {
    m_KeepsSubSprites = false;
    m_WildIconLayer->removeAllChildren();
}

bool CVodav::IsBusy() const {
    if (CSlotBase::IsBusy()) return true;
    const auto playing = [](const Node* node) {
        return node && node->isVisible() && node->runningActionCount() > 0;
    };
    return m_WildIconLayer && std::ranges::any_of(m_WildIconLayer->children(),
                                                  [&](const auto& child) { return playing(child.get()); });
}

// What the spin won goes to the balance now, before the free spins.
void CVodav::DisplayWinBalance() { SettleWin(); }

// The reels that show a multi-wild stand still for a respin that costs nothing.
void CVodav::DoRespinMode() {
    PlayInstanceSound("RellFix.mp3");
    for (int reel = 0; reel < kReels; ++reel) {
        if (m_WildRow[reel] < 0) continue;
        CSlotIcon* icon = m_SuperWild[reel];
        icon->StopAnimation();
        icon->setVisible(true);
        icon->StartAnimationOnce(0.1f);
    }
    m_IsSpecialMode = true;
}

// The end of a spin: its big win, its credit, and what follows it: a respin, the end of the free spins or
// the next spin. The free spins end after the last one's result, whatever it won, once the respin it may
// owe has been played. The last free spin's result leads straight to the free spins' result card, without
// a big win's popup, as does any result there whose payout walk counted multipliers in, a respin's too; a
// respin's plain result shares its big win as any spin's does.
void CVodav::ModifyReelStatus() {
    // The base award has grown by every share that the payout walk counted in.
    const Money win = m_BaseAward;
    const bool closesOnCard =
        m_FreeSpinMode && m_FreeSpinLeft <= 0 && !m_IsRespinDue && (!m_IsSpecialMode || m_MultiExtra > 0);
    // The walk's multipliers stay under the free spins' result card until the way back ends.
    if (!closesOnCard) ClearWild();
    m_IsBigHitMission = !closesOnCard && CheckBigHitMission(win);
    ShareBigHitOrSettle(win, PlainWin::Later);
    // The win goes into the balance now, under any popup: a big win's opens with it there.
    SettleWin();
    m_Steps.then([this, win] {
        const bool respin = m_IsSpecialMode;
        if (m_IsRespinDue) {
            DoRespinMode();
        } else if (respin) {
            m_IsSpecialMode = false;
        }
        if (m_FreeSpinMode && m_FreeSpinLeft <= 0 && !m_IsSpecialMode) {
            DisplayBonusEnd();
            return;
        }
        FinishSpin(win == 0 || m_MultiExtra > 0);
    });
    // The spin's end goes on under any popup, a big win's or a jackpot's own too.
    m_Steps.runsOn();
}

void CVodav::FinishSpin(bool lost) {
    m_BaseAward = m_MultiExtra = 0;
    EndSpinEarly(lost ? kHasteAfterMultipliers : kHasteAfterWin);
}

}  // namespace vodav
