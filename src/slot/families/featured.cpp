/*
 * Carries a machine from the reels' stop to its next spin: the win is scored and shown, a big
 * win's popup opens, and queued features play one at a time with the controls locked.
 * BeginResult() must come first, since it resets the m_AutoDelay that ShowResult() adds to.
 * FinishResult() queues the end of the result, after which StartNextFeature() and Play() call each
 * other until nothing in m_Pending is due and Resume() ends the spin. The other methods light and
 * dim the symbols, keep the free-spin count and play scenes.
 */
#include "slot/families/featured.h"

#include "slot/win_plate.h"

namespace {

constexpr float kBeat = 0.5f;

}  // namespace

void CSlotBaseFeatured::InitVal() {
    CSlotBase::InitVal();
    m_IsWinLineDrawer = machine().style.lineDrawer.value_or(true);
}

void CSlotBaseFeatured::InitPost() {
    CSlotBase::InitPost();
    PlayBackgroundMusic(machine().style.music);
    // Without the box m_WinPlate stays null, which is why its other uses test it.
    if (!m_Layout.has("winPlate")) return;
    m_WinPlate = addAt(engine::Sprite::create(Path("payout_bg.png")), m_Layout.box("winPlate").center(),
                       m_WinCounter->zOrder() - 1);
    m_WinPlate->setVisible(false);
    removeChildByTag(CWinPlate::kTag);  // the cabinet's plate stands alone, not a second one inside it
}

void CSlotBaseFeatured::DisplayWinMoney(Money win) {
    CSlotBase::DisplayWinMoney(win);
    // The plate follows the counter and not the amount, so the base class alone decides when a win
    // is visible.
    if (m_WinPlate) m_WinPlate->setVisible(m_WinCounter->isVisible());
}

void CSlotBaseFeatured::hideWinCoin() {
    CSlotBase::hideWinCoin();
    if (m_WinPlate) m_WinPlate->setVisible(false);
}

bool CSlotBaseFeatured::RunReel() {
    // A spin that does not start returns here, before a free spin is taken off.
    if (!CSlotBase::RunReel()) return false;
    if (machine().featured.losers.color != engine::kWhite) BrightenReels();
    if (m_FreeSpinLeft > 0 && !m_IsSpecialMode) {
        --m_FreeSpinLeft;
        ShowFreeSpinsLeft();
    }
    return true;
}

void CSlotBaseFeatured::ClearIconPoolSoon() {
    after(kBeat, [this] { ClearIconPool(); });
}

// Relies on scatterReels being in ascending order. With reels 0, 2 and 4 listed, reel 2 needs
// scatters on 0 and 2, while reel 3 gives false because 4 is reached before a match.
int CSlotBaseFeatured::CheckScatter(int reel) {
    const slot::Window window = WindowAt(m_ReelPos);
    for (const int scatterReel : machine().scatterReels) {
        if (scatterReel > reel || window.countOnReel(slot::kScatterSymbol, scatterReel) == 0) return false;
        if (scatterReel == reel) return true;
    }
    return false;
}

void CSlotBaseFeatured::SetReelStatusArray(int reel) {
    if (ArmBounce(reel) && machine().featured.stopSoundBeforeStand) PlayInstanceSound(StopSound(reel));
}

void CSlotBaseFeatured::playSpinStopSound(int reel) {
    // The exchange stands first so that the flag is cleared even where SetReelStatusArray() has
    // already played the sound.
    if (std::exchange(m_ReelStopped[reel], 0) && !machine().featured.stopSoundBeforeStand)
        PlayInstanceSound(StopSound(reel));
}

void CSlotBaseFeatured::AnimateIcon(CSlotIcon& icon) {
    const bool once = icon.m_Id == slot::kScatterSymbol && machine().featured.scatterOnce;
    once ? icon.StartAnimationOnce() : icon.StartIncreaseAnimation();
}

void CSlotBaseFeatured::BeginResult() {
    setSchedulerOff();
    m_AutoDelay = machine().autoDelay;
}

void CSlotBaseFeatured::ShowResult(Money win, Money shown, float delay) {
    ScoreWin(m_LastWin = win);
    if (m_FreeSpinMode) m_FreeSpinWin += win;
    m_IsBigHitMission = !m_IsJackpotWin && CheckBigHitMission(win);
    // Both additions apply to a big win: from 500 ms, with 1000 for a win and 2000 for a big one,
    // the delay becomes 3500.
    if (win > 0) m_AutoDelay += machine().featured.afterWinMs;
    if (m_IsBigHitMission) m_AutoDelay += machine().featured.afterBigWinMs;
    // KeepWinClearOfHits() may move the counter, so the plate is placed after it and shifted as
    // far: a box centre of 100, a foot of 90 and a counter now at 130 put it at 140.
    const auto show = [this, shown] {
        DimLosers();
        showWinBettingLine();
        DisplayWinMoney(shown);
        KeepWinClearOfHits();
        // The cabinet's plate goes where its counter went.
        if (m_WinPlate)
            m_WinPlate->setPositionY(m_Layout.box("winPlate").center().y + m_WinCounter->position().y -
                                     m_WinCounterFoot);
        if (m_IsJackpotWin) DisplayJackpotWin();
    };
    if (delay == 0) return show();
    // A show put off keeps its time under a popup.
    m_Steps.timed(delay, show);
}

void CSlotBaseFeatured::FinishResult(Money win) {
    if (m_IsBigHitMission) {
        const bool runsOn = machine().featured.bigWinRunsOn;
        m_Steps.wait(machine().featured.beforeBigWin)
            .runsOn(runsOn)
            .then([this, win] {
                if (m_IsBigHitMission) OpenBigWin(win);  // unless the show has opened it
            })
            .runsOn(runsOn);
    }
    // Where a feature or the free spins' end follows, the title may let the way to it go on under a popup (as
    // it does where the feature falls due under one); a plain spin's end waits for the close.
    const bool featureFollows = std::ranges::any_of(m_Pending,
                                                    [this](const Feature& feature) {
                                                        // The same test as in StartNextFeature(): a bonus
                                                        // queued during free spins does not count as
                                                        // following yet.
                                                        return !feature.needsBaseGame || !m_FreeSpinMode;
                                                    }) ||
                                (m_FreeSpinMode && m_FreeSpinLeft == 0);
    // featureFollows is settled now and not when the step runs, so features have to be queued
    // before FinishResult() is called.
    m_Steps.then([this, win] { EndResult(win); })
        .runsOn((machine().featured.resultEndRunsOn || machine().featured.dueUnderAPopup) && featureFollows);
}

void CSlotBaseFeatured::OpenBigWin(Money win) {
    // A credit time of 0 still counts as set; only an absent one opens the popup without settling.
    const std::optional<float> credit = machine().featured.bigWinCredit;
    credit ? ShareBigHitAndSettle(win, *credit) : ShareBigHit(win / m_LineBet);
}

void CSlotBaseFeatured::QueueFeature(std::string name, Show show) {
    m_Pending.push_back({std::move(name), std::move(show)});
}

void CSlotBaseFeatured::QueueBonus(std::string name, Show show) {
    m_Pending.push_back({std::move(name), std::move(show), true});
}

void CSlotBaseFeatured::StartNextFeature() {
    if (m_IsSpecialMode) return Resume();
    // Takes the first feature that may start, not simply the first queued. During free spins a
    // bonus is passed over and keeps its place, while a later plain feature goes ahead.
    const auto due = std::ranges::find_if(
        m_Pending, [this](const Feature& feature) { return !feature.needsBaseGame || !m_FreeSpinMode; });
    if (due != m_Pending.end()) {
        CountFeature(due->name);
        m_DueFeature = due->name;
        Play(std::move(due->show));
        m_Pending.erase(due);
    } else if (m_FreeSpinMode && m_FreeSpinLeft == 0) {
        m_DueFeature.clear();
        // The outro has to end the free-spin mode. Otherwise the StartNextFeature() that follows
        // it would come to this branch again and replay the outro.
        Play([this] { showBonusOutro(); });
    } else {
        m_IsControlsLocked = false;
        Resume();
    }
}

void CSlotBaseFeatured::Play(Show show) {
    LockControls(true);
    WaitBeforeFeature();
    // The closing step moves the queue on. It has no runsOn(), so it waits for an open popup to
    // close even where the feature itself runs on.
    m_Steps.then(std::move(show)).runsOn(machine().featured.featureRunsOn).then([this] {
        if (machine().featured.logsPlayBack) engine::logInfo("Set Scheduler");  // the feature gives play back
        StartNextFeature();
    });
}

void CSlotBaseFeatured::WaitBeforeFeature() {
    WaitUntilFeatureDue([this] { OnFeatureDue(); });
    m_Steps.wait(FeaturePause()).runsOn(machine().featured.pauseRunsOn);
}

void CSlotBaseFeatured::WaitUntilFeatureDue(Show due) {
    const bool underAPopup = machine().featured.dueUnderAPopup;
    // Time spent on the shows counts towards the delay: with a stop at 10000 ms and a delay of
    // 1500, the feature is due after 11500, or at once if the shows took longer. Where this step
    // runs under a popup, m_IsBigHitMission has to hold it back instead.
    m_Steps
        .until([this, underAPopup] {
            return !(underAPopup && m_IsBigHitMission) && slot::nowMs() - m_LastStopTime > m_AutoDelay;
        })
        .runsOn(underAPopup)
        .then(std::move(due))
        .runsOn(underAPopup);
}

// Auto-play's delay runs from the reels' stop, alongside the shows.
void CSlotBaseFeatured::Resume() {
    const std::int64_t stopTime = m_LastStopTime;
    setSchedulerOn(false);
    EndSpin();
    m_LastStopTime = stopTime;
}

void CSlotBaseFeatured::EnterFreeSpins(int count) {
    // Free spins won during free spins add to the running total; only a fresh entry starts it from
    // zero.
    if (!m_FreeSpinMode) m_FreeSpinWin = 0;
    AwardFreeSpins(count, AutoPlay::AsItWas);
    ShowFreeSpinsLeft();
}

void CSlotBaseFeatured::LeaveFreeSpins() {
    EndFreeSpins(AutoPlay::AsItWas);
    DisplayBonusEnd();
    ShowFeatureTotal(m_FreeSpinWin);
}

void CSlotBaseFeatured::ShowFreeSpinsLeft() {
    m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
    // The last spin's caption is for one spin only, none left reading as several, unless the machine has it
    // stand on as that spin runs.
    const bool several = machine().style.noneAsLastCaption ? m_FreeSpinLeft > 1 : m_FreeSpinLeft != 1;
    // The comparison turns the flag round for machines whose pluralCaption is false. With it true,
    // 2 left passes true and 1 passes false; 0 passes true unless noneAsLastCaption is set.
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, several == machine().style.pluralCaption);
}

// The cells must be in m_HitList before DimLosers(), which reads it to tell the lit symbols from
// the rest.
void CSlotBaseFeatured::Highlight(std::vector<Cell> cells) {
    ClearHitStatus(false);
    m_HitList = std::move(cells);
    DimLosers();
}

void CSlotBaseFeatured::DimLosers() {
    const slot::FeaturedTimes::Losers& losers = machine().featured.losers;
    DisplayWindow(losers.opacity);
    if (losers.color == engine::kWhite) return;
    for (int reel = 0; reel < m_Window.reels(); ++reel) {
        for (int row = 0; row < m_Window.rowsOf(reel); ++row) {
            CSlotIcon* icon = IconAt({reel, row});
            // With no hits at all every symbol keeps its own colour, so a losing spin is not
            // tinted.
            if (icon) icon->setColor(m_HitList.empty() || IsHit({reel, row}) ? engine::kWhite : losers.color);
        }
    }
}

void CSlotBaseFeatured::DimReels() {
    const slot::FeaturedTimes::Losers& losers = machine().featured.losers;
    m_IconPool.forEach([&](CSlotIcon& icon) {
        // The pool also holds icons that are not on the reels; only those under m_IconLayer are
        // changed.
        if (icon.parent() != m_IconLayer) return;
        icon.setOpacity(losers.opacity);
        icon.setColor(losers.color);
    });
}

void CSlotBaseFeatured::BrightenReels() {
    m_IconPool.forEach([this](CSlotIcon& icon) {
        if (icon.parent() != m_IconLayer) return;
        icon.setOpacity(kOpaque);
        icon.setColor(engine::kWhite);
    });
}

void CSlotBaseFeatured::PlayScene(const std::string& name, int z, engine::Vec2 at, std::string_view timeline,
                                  bool runsOn) {
    auto* scene = m_MachineLayer->addAt(createCCbi(name, "ccbi/"), at, z);
    scene->play(timeline);
    // The scene starts playing at once, but this wait queues behind the steps already held, so
    // earlier steps keep it on screen longer. The pointer must not be used after the removal.
    m_Steps.wait(scene->duration(timeline))
        .runsOn(runsOn)
        .then([scene] { scene->removeFromParent(); })
        .runsOn(runsOn);
}
