// How a result is scored and shown: the lines at once, then multiplier money and moon money counted into the
// win counter, then the payout with its popups, and the steps that lead to a bonus or past a bonus spin.
#include "titles/ridazavor/machine.h"

namespace ridazavor {

using namespace engine;

namespace {

constexpr int kMultiplierFrames = 100;
constexpr int kMoonFrames = 50;
constexpr int kMoonFramesAfterLines = 150;
constexpr int kFinishAfterStopMs = 500;
constexpr float kBeforePayout = 0.2f;
constexpr int kBeforeJackpotMs = 1000;
constexpr float kBeforeBalance = 0.5f;
constexpr float kBeforeBigWin = 1.0f;
constexpr float kBigWinBalance = 4.0f;
constexpr int kSoonerAfterLoss = 1500;
constexpr int kLaterForExtra = 1000;
constexpr int kFramesToScatters = 50;
constexpr int kFramesToOutro = 50;
constexpr int kBonusStepFrames = 70;
constexpr int kAfterBonusStepMs = 300;
constexpr int kBadgeFrame = 24;
constexpr float kMoonOverlayScale = 1.25f;  // a quarter larger than the cell, as the moon badges are

}  // namespace

Money CRidazAvor::getPayOut(slot::Line line, int count) const {
    const slot::Run run{kLineRules.family(line[0]), count};
    return kPricing(run, line) * m_LineBet;
}

// The plain line win; what multipliers add to it is kept apart.
Money CRidazAvor::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = PayLines(kLineRules, kPricing, checkOnly);
    if (!checkOnly) m_MultiplierExtra = wins.extra() * m_LineBet;
    return wins.pay() * m_LineBet;
}

void CRidazAvor::CalculateScore() {
    LockReel(kScoring);
    m_LineWin = m_TotalWin = m_LastWin = m_MultiplierExtra = 0;
    m_MultiMoney = {};
    if (m_Mode == MoonBonus || m_Mode == UnicornBonus) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                if (m_FixedCells[reel][row] > 0) m_Window[reel][row] = m_FixedCells[reel][row];
            }
        }
    }
    m_MoonCount = getMoonCount();
    m_MoonMoney = getMoonMoney();
    m_HitList.clear();
    m_WinLines.clear();
    m_LineWin = CalculatePayout(false);
    TraceSpin(m_Window, m_LineWin + m_MultiplierExtra);
    m_LastWin = m_TotalWin = m_LineWin + m_MultiplierExtra + m_MoonMoney;
    ScoreWin(m_TotalWin);  // from here on it can't be lost

    for (CSlotIcon* effect : m_ScatterEffects) effect->setVisible(false);
    for (CSlotIcon* icon : m_BonusStartIcons) icon->setVisible(false);
    LastDisplayReel();
    m_MultiMoney.shown = m_LineWin;
    DisplayWinMoney(m_LineWin);
    keepWinClearOfBadges();
    if (m_LineWin > 0 && m_MultiplierExtra == 0) playWinSound();
    for (const int line : m_WinLines) DrawBettingLine(line);
    if (!m_WinLines.empty()) playNormalHitSound();

    // The countdowns count this frame as their first. In the normal game they go on under a popup, as the
    // finish does.
    const bool runsOn = m_Mode == NormalMode;
    const std::uint64_t scored = engine::Director::instance().frameCount();
    if (m_Mode != NormalMode && m_MultiplierExtra > 0) {
        // The count begins the frame after the countdown is over.
        m_Steps.waitFrames(kMultiplierFrames).then([this] { multiWildAction(); }).until([this] {
            return IncreaseMultiMoney();
        });
    }
    if (m_MoonCount >= kMoonMinimum) {
        // Counted alongside the multiplier's count, and not in the frames that a popup holds a bonus game.
        const std::uint64_t due = scored + (m_LineWin > 0 ? kMoonFramesAfterLines : kMoonFrames) - 1;
        m_Steps
            .until([this, due, held = m_HeldFrames] {
                return engine::Director::instance().frameCount() - (m_HeldFrames - held) >= due;
            })
            .runsOn(runsOn)
            .then([this] { moonBonusAction(); })
            .runsOn(runsOn)
            .waitFrames(1)
            .runsOn(runsOn)
            .until([this] { return IncreaseMultiMoney(); })
            .runsOn(runsOn);
    }
    m_Steps.until([this] { return slot::nowMs() - m_LastStopTime > kFinishAfterStopMs; })
        .runsOn(runsOn)
        .then([this] { CalculateFinish(); })
        .runsOn(runsOn);
}

void CRidazAvor::multiWildAction() {
    CountFeature("multiplier");
    m_MultiMoney.pending += m_MultiplierExtra;
}

bool CRidazAvor::IncreaseMultiMoney() {
    const std::int64_t now = slot::nowMs();
    if (m_MultiMoney.tick(now)) {
        playMultiPayLineSound();
        DisplayWinMoney(m_MultiMoney.shown);
        keepWinClearOfBadges();
        m_LastStopTime = now - kFinishAfterStopMs;
    }
    return !m_MultiMoney.running();
}

// A multiplying wild fills its reel and wears its badge at the reel's foot, where the counter stands: the
// counter moves aside, to the place beside the badges that hides the fewest winning cells.
void CRidazAvor::keepWinClearOfBadges() {
    m_WinCounter->setPositionX(m_WinCounterX);
    const Rect plate = WinPlateBox();
    if (plate.isEmpty()) return;
    const Affine toCounter = m_WinCounter->parent()->toWorld().inverted();
    std::vector<Rect> badges;
    for (const Ref<Node>& child : m_FixedLayer->children()) {
        const auto* badge = dynamic_cast<const CSlotIcon*>(child.get());
        if (badge && badge->isVisible() && badge->m_Id > MultiplierBadge &&
            badge->m_Id <= MultiplierBadge + 4)
            badges.push_back(toCounter.apply(badge->worldBoundingBox()));
    }
    std::vector<float> shifts{0};
    for (const Rect& badge : badges) {
        shifts.push_back(badge.maxX() - plate.x + 1);
        shifts.push_back(badge.x - plate.maxX() - 1);
    }
    const Rect& window = m_Layout.window;
    float best = 0;
    int fewest = -1;
    for (const float shift : shifts) {
        const Rect moved{plate.x + shift, plate.y, plate.width, plate.height};
        if (moved.x < window.x || moved.maxX() > window.maxX()) continue;
        if (std::ranges::any_of(badges, [&](const Rect& badge) { return moved.intersects(badge); })) continue;
        const int hidden = HiddenByPlate(moved, m_HitList);
        if (fewest >= 0 && (hidden > fewest || (hidden == fewest && std::abs(shift) >= std::abs(best))))
            continue;
        best = shift;
        fewest = hidden;
    }
    m_WinCounter->setPositionX(m_WinCounterX + best);
}

// The pulse only ever shrinks the counter back.
void CRidazAvor::winCoinSpritePumping() {
    if (m_Pulse.running() && m_WinCounter->isVisible()) winCoin_Pumping();
}

void CRidazAvor::CalculateFinish() {
    EndSpin();
    arrFixedReelListInit();
    // A jackpot that no other line pays beside it is announced and paid too.
    if (m_TotalWin > 0 || m_IsJackpotWin) {
        // A jackpot is shown by its own popup, never as a big win.
        m_IsBigHitMission = !m_IsJackpotWin && CheckBigHitMission(m_TotalWin);
        m_IsFramePaused = m_IsBigHitMission;
        LockReel(kPayout);
        // Timed callbacks: a popup does not hold them.
        after(kBeforePayout, [this] { DisplayTotalPayout(); });
    }
    // The scatters' greeting, the bonus step, and after the last bonus spin the outro count their frames
    // alongside the payout.
    if (m_Mode == NormalMode && getScatterCount() >= kScatterThreshold) {
        LockReel(kBonusEntry);
        m_ScatterFrames = 1;
    }
    const bool inBonus = m_Mode == MoonBonus || m_Mode == UnicornBonus;
    if (inBonus) {
        m_BonusSpinWin += m_TotalWin;
        m_FreeSpinWin += std::exchange(m_BonusSpinWin, 0);
        StartBonusStep();
    }
    if (inBonus && m_FreeSpinLeft == 0) {
        LockReel(kBonusEnd);
        m_IsBonusRunning = false;
        m_OutroFrames = 1;
    } else {
        m_LastStopTime = slot::nowMs();
        if (m_LineWin == 0) m_LastStopTime -= kSoonerAfterLoss;
        if (m_MultiplierExtra > 0) m_LastStopTime += kLaterForExtra;
        if (m_MoonMoney > 0) m_LastStopTime += kLaterForExtra;
    }
    UnLockReel(kScoring);
    // The countdowns just started count this frame too, as they do every frame after the finish.
    CountFrameSteps();
}

void CRidazAvor::DisplayTotalPayout() {
    m_IsBigHitMission = !m_IsJackpotWin && m_TotalWin > 0 && CheckBigHitMission(m_TotalWin);
    // Timed from the payout, not from a popup's closing: the balance shows the win under it.
    if (m_IsJackpotWin) {
        after(kBeforeBalance, [this] { DelayDisplayBalance(); });
        // The next spin waits for the jackpot's popup, which must not open over running reels. The wait is
        // read off the clock, since the steps only begin to count on the frame after this callback's.
        m_Steps
            .until([this, due = slot::nowMs() + kBeforeJackpotMs] {
                if (slot::nowMs() < due) return false;
                DisplayJackpotWin();
                return true;
            })
            .runsOn();
    } else if (m_IsBigHitMission) {
        after(kBeforeBigWin, [this] { popup_ShareBigHit(); });
        after(kBigWinBalance, [this] { DelayDisplayBalance(); });
    } else {
        after(kBeforeBalance, [this] { DelayDisplayBalance(); });
    }
}

void CRidazAvor::popup_ShareBigHit() {
    if (m_IsBigHitMission) ShareBigHit(m_TotalWin / m_LineBet);
}

void CRidazAvor::DelayDisplayBalance() {
    SettleWin();
    m_IsFramePaused = false;
    UnLockReel(kPayout);
}

// The bonus step: between two bonus spins the next fixed symbols are placed.
void CRidazAvor::StartBonusStep() {
    LockReel(kBonusStep);
    m_BonusStepFrames = 1;
}

// Once a frame, unless a big win holds the machine until its balance shows.
void CRidazAvor::CountFrames() {
    if (!m_IsFramePaused) CountFrameSteps();
}

void CRidazAvor::CountFrameSteps() {
    if (m_ScatterFrames > 0 && !m_MultiMoney.running() && m_SpinState != slot::SpinState::Spinning &&
        slot::nowMs() - m_LastStopTime > kFinishAfterStopMs && ++m_ScatterFrames > kFramesToScatters) {
        m_ScatterFrames = 0;
        PlayScatter();
    }
    if (m_OutroFrames > 0 && ++m_OutroFrames > kFramesToOutro && m_BonusSpinWin == 0 &&
        !m_MultiMoney.running()) {
        m_OutroFrames = 0;
        hideWinCoin();
        showBonusOutro();
    }
    if (m_BonusStepFrames > 0 && ++m_BonusStepFrames > kBonusStepFrames) {
        m_BonusStepFrames = 0;
        BonusStep();
    }
}

void CRidazAvor::BonusStep() {
    if (m_IsBonusRunning && m_FreeSpinLeft > 0) {
        hideWinCoin();
        ClearBettingLine();
        arrFixedReelListInit();
        addFixWild();
        m_LastStopTime = slot::nowMs() + kAfterBonusStepMs;
    }
    UnLockReel(kBonusStep);
}

// The window as scored

void CRidazAvor::LastDisplayReel() {
    ClearReel();
    EmptyLayers();
    for (int reel = 0; reel < kReels; ++reel) {
        bool scanned = false, slated = false;
        std::array<int, kRows> column{};
        for (int row = 0; row < kRows; ++row) column[row] = m_Window[reel][row];
        for (int row = 0; row < kRows; ++row) {
            const Cell cell{reel, row};
            const int id = m_Window[cell];
            const bool winning = IsHit(cell);
            scanned |= winning && isWild(id);
            if (isWild(id) && scanned && !slated) {
                addSlateWild(id, reel, slateRowOffset(column));
                m_IsWildSound = slated = true;
                continue;
            }
            if (isWild(id) && slated) continue;
            const bool fixedMoon = id == FixedMoon;
            CSlotIcon* icon = GetIconObjectByID(fixedMoon ? Moon : id, winning && !fixedMoon);
            if (!icon) continue;
            reelIconSetting(*icon, *m_IconLayer, cell);
            if (isMoon(id) && m_MoonCount >= kMoonMinimum) {
                auto overlay = CSlotIcon::create(m_Folder, "icon_ridazavor_bonus_tb_common", Moon);
                reelIconSetting(*overlay, *m_FixedLayer, cell);
                ScaleAboutMiddle(*overlay, kMoonOverlayScale);
                ChangeColorTranform(*overlay, !(m_MoonCount == kMoonMinimum && m_LineWin > 0));
            }
            if (winning && !fixedMoon) {
                icon->StartIncreaseAnimation();
                icon->setZOrder(3);
                ChangeColorTranform(*icon, true);
            } else {
                icon->setZOrder(isMoon(id) ? 2 : 1);
                const bool dims = m_LineWin > 0;
                if (dims) icon->StopAnimation();
                ChangeColorTranform(*icon, !dims);
            }
        }
    }
}

// One picture over the whole stack, lined up with it where part of it lies outside the window.
void CRidazAvor::addSlateWild(int id, int reel, int rowOffset) {
    CountFeature("slate_wild");
    if (!m_IsWildSound) playWildHitSound();
    const int multiplier = wildMultiplier(id);
    if (multiplier > 0) {
        Ref<CSlotIcon> badge = GetIconObjectByID2(MultiplierBadge + multiplier);
        reelIconSetting(*badge, *m_FixedLayer, {reel, 0});
        // Its glow and then its multiplier, once each: with the glow alone the player would never see what
        // the wild multiplies by, since its pieces wear the plain stack's pictures.
        badge->StartAnimationOnce();
    }
    Ref<CSlotIcon> slate = GetIconObjectByID2(SlateWild);
    reelIconSetting(*slate, *m_SlateLayer, {reel, 1 + rowOffset});
    if (multiplier > 0) {
        slate->setStopFrameByIndex(kBadgeFrame);
    } else {
        slate->StartAnimationOnce();
    }
    if (!m_IsWildSound) isWild(id) && id < 200 ? playWildLetterAppearSound() : playWildMultipleAppearSound();
    for (int row = 0; row < kRows; ++row) {
        if (m_FixedCells[reel][row] != FixedMoon) continue;
        Ref<CSlotIcon> moon = CSlotIcon::create(m_Folder, "icon_ridazavor_bonus_tb_common", FixedMoon);
        reelIconSetting(*moon, *m_FixedLayer, {reel, row});
        ScaleAboutMiddle(*moon, kMoonOverlayScale);
    }
}

void CRidazAvor::removeSlateWild() {
    m_SlateLayer->removeAllChildren();
    removeCache("icon_ridazavor_wild_x1");
    TextureCache::instance().purge();
}

}  // namespace ridazavor
