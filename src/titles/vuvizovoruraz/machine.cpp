#include "titles/vuvizovoruraz/machine.h"

#include "engine/clipping.h"

namespace vuvizovoruraz {

namespace {

using enum slot::IconKind;

// Free-spin mode lasts until 96 frames into the closing picture.
constexpr int kFreeSpinModeFrames = 96;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "CIcon_jackpot"},
    {Scatter, "CIcon_scatter_left"},
    {Train, "CIcon_train"},
    {Bell, "CIcon_bell", Ccbi2},
    {Hat, "CIcon_hat", Ccbi2},
    {Flag, "CIcon_flag", Ccbi2},
    {Microphone, "CIcon_microphone", Ccbi2},
    {Bag, "CIcon_bag", Ccbi2},
    {Newspaper, "CIcon_newspaper", Ccbi2},
    {Cup, "CIcon_cup", Ccbi2},
    {Gloves, "CIcon_gloves", Ccbi2},
    {GoldTrain, "CIcon_train_gold"},
    {ScatterRight, "CIcon_scatter_right"},
    {Wild, "CIcon_wild"},
    {WildX2, "CIcon_wild_x2"},
    {WildX4, "CBonuswild_x4_f"},
    {WildX6, "CBonuswild_x6_f"},
    {WildX8, "CBonuswild_x8_f"},
    {EmptyCar, "CBonuswild_x0"},
    {Engine, "CBonustrain", Ccbi2},
    {GoldTrainX2, "CIcon_goldtrain_x2", Ccbi2},
    {ChangeToGold, "CChange_goldtrain"},
    {WildX2Pumping, "CIcon_wild_x2_pumping"},
    {ScatterHit, "CScatter_hit"},
    {CarWild, "CBonuswild_f"},
    {CarWildX2, "CBonuswild_x2_f"},
    {HitCar, "CBonuswild"},
    {HitCar + 2, "CBonuswild_x2"},
    {HitCar + 4, "CBonuswild_x4"},
    {HitCar + 6, "CBonuswild_x6"},
    {HitCar + 8, "CBonuswild_x8"},
    {WildEffect, "Wild_eff"},
};

constexpr slot::MachineData kMachine = CSlotBaseHero::withFamily({
    .strips = kStartStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .bonusSpins = kFreeSpins,
    .style = {.betList = {.textOffset = {0, -20}, .spacing = 6, .normalColor = {0, 0, 0}, .fontSize = 29},
              .payoutEffect = "Payout_eff"},
    .hero =
        {.linesStandWin = 0.1f, .linesStandLoss = 0.01f, .linesWithPayout = true, .locksAtSecondPhase = true},
});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 6,
        .texts = {slot::jackpotRow(), slot::priced(2, Wild), slot::priced(3, 11, Train)},
        .columns = {{1, {1, 2, 2}, 2, 18}, {5, {3}, 2, 20}, {5, slot::numbers(4, 11), 3, 20}},
        .color = {255, 255, 255},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 62,
        .create = CVuvizoVoruraz::scene,
        .machine = kMachine,
        .preload = {"paytablepage.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

void CVuvizoVoruraz::InitPost() {
    m_HasReelBackground = false;  // the reels stand on the back picture
    m_TemplateLinePoints = true;
    CSlotBaseHero::InitPost();
    m_IntroAt = engine::Vec2{slot::kScreen.width / 2, 315};
    // The scatters' wait counts from the frame after the line display, the first to see it. The bonus music
    // and the free-spin panel come with the scatters; the intro goes as it ends, free-spin mode comes on a
    // second later, and the free spins' reels come into the empty window on the next frame, on the base
    // game's background.
    m_BonusWaits = {.afterAWin = 1000,
                    .afterNoWin = 2000,
                    .afterStop = 1000,
                    .fromFrameAfterLines = true,
                    .musicWithScatters = true,
                    .bonusSymbolFrames = 0,
                    .afterIntro = 1,
                    .introGoesAtItsEnd = true,
                    .panel = BonusWaits::Panel::WithScatters};
    m_BonusBackdropFades = false;
    m_HasBonusBackdrop = false;
    m_ClosingPicture = "bonus_out.png";
    m_BonusEndTimes.afterPicture = 2;
    m_BonusEndTimes.freeSpinModeFrames = kFreeSpinModeFrames;
    m_BonusEndTimes.framesApart = true;       // the end's sound, its count and the picture each a frame apart
    m_BonusEndTimes.effectsWithSound = true;  // the last free spin's multipliers stand until the end's sound
    // The train is seen only inside the window: it rolls in at the left edge and out at the right, over the
    // cabinet and the win counter, and beneath the won lines.
    const engine::Rect& window = m_Layout.window;
    m_TrainLayer = m_OverCounter->addAt(engine::ClipRectNode::create({{}, window.size()}), window.origin(),
                                        slot::kOverCabinetDepth - 1);
    m_Train = m_TrainLayer->addAt(CTrainWithWilds::create(), {});
    m_Train->m_MakeIcon = [this](int symbol) { return CreateNewIconById(symbol); };
    Observe(kTrainStands, [this] { OnFinishMoveTrain(); });
    // After the frame's own work: where the frame loop rested, the wait counts here.
    schedule("nextTrainWait", 0, [this](float) {
        if (!std::exchange(m_FrameLoopRan, false)) CountNextTrainWait();
    });
}

// Two frames after free-spin mode's end the spin button is back in use, while the closing picture still
// stands; a tap on it waits, as ever, for the machine to be ready, the picture gone.
void CVuvizoVoruraz::AtClosingPicture() {
    CSlotBaseHero::AtClosingPicture();
    constexpr int kSpinButtonFrames = kFreeSpinModeFrames + 2;
    after(static_cast<float>(kSpinButtonFrames) / engine::kFramesPerSecond,
          [this] { m_SpinButton->setEnabled(true); });
}

bool CVuvizoVoruraz::RunReel() {
    m_ScatterSounds = 0;
    if (!CSlotBaseHero::RunReel()) return false;
    // The last spin's result no longer stands: the wait for the next train counts from this spin's.
    m_PayoutShown = false;
    m_TrainChange = false;
    m_GoldTrains.clear();
    m_ScatterRow.reset();
    m_TrainRun = false;
    ClearTrainffect();
    m_StripStart = CMiscFunc::GetRandomIntUnder(slot::kWildCycleLength);
    return true;
}

// Each frame of a spin the strips of the mode, their wilds taking the cycle's values from this spin's start.
void CVuvizoVoruraz::UpdateReelArray() {
    if (m_SpinState == slot::SpinState::Spinning)
        CopyReelArray(m_Strips = spinStrips(m_FreeSpinMode, m_StripStart));
}

// Auto-play never starts a free spin before its train has run.
bool CVuvizoVoruraz::IsCanAutoRun() {
    if (m_FreeSpinMode && !m_TrainRun) return false;
    return CSlotBaseHero::IsCanAutoRun();
}

void CVuvizoVoruraz::OnEnterFrame() {
    CSlotBaseHero::OnEnterFrame();
    m_FrameLoopRan = true;
    if (CountNextTrainWait() && !CheckPopupList() && m_IsLogin) {
        m_TrainWait = 0;
        eraseTrain();  // the last spin's, at once
        TrainIsDue();
    }
}

// After a free spin the result stands a little longer before the next train. The wait counts from the moment
// the result showed, once its count is over, under a popup too, though the spin's own end waits for the popup
// to close and the frame loop rests until then; the train itself waits for it too. Half a second into it the
// result is put away: its lines go, its symbols stop and, where a train is to come, fade. True once the next
// train is due.
bool CVuvizoVoruraz::CountNextTrainWait() {
    if (!m_FreeSpinMode || m_TrainRun || m_TrainMoving) return false;
    const bool resultShown = m_PayoutShown && m_StepsLeft == 0 && m_LastStopTime > 0 && !m_MultiPumping &&
                             !m_CountUp.running() && !IsWinCounting();
    if (slot::nowMs() - m_LastStopTime <= m_AutoDelay || !resultShown) return false;
    if (m_TrainRow < 0) return m_FreeSpinLeft > 0;
    constexpr int kResultStandsFrames = 31;
    constexpr int kNextTrainFrames = 130;
    if (m_TrainWait < kNextTrainFrames && ++m_TrainWait == kResultStandsFrames) {
        ClearBettingLine();
        StopReel();
        if (m_FreeSpinLeft > 0) SetReelOpacity(kFaded);
    }
    return m_FreeSpinLeft > 0 && m_TrainWait >= kNextTrainFrames;
}

// A scatter sounds on the fourth reel, and on the fifth after one on the fourth, once a spin.
void CVuvizoVoruraz::EnableScatterEffect(int reel, int scatters) {
    if (m_FreeSpinMode || m_ScatterSounds > 0) return;
    if (m_Window.countOnReel(Scatter, reel) + m_Window.countOnReel(ScatterRight, reel) == 0) return;
    if ((reel == kScatterReel && scatters >= 1) || (reel == kScatterReel + 1 && scatters >= 2)) {
        ++m_ScatterSounds;
        PlayInstanceSound(Sound("scatter1"));
    }
}

// The pair shows as one, over both its cells, while the bonus opens; it goes as the intro comes. Its
// picture's corner stands 5 right of the pair's and 4 below it.
void CVuvizoVoruraz::ProcessStartBonusGame() {
    CSlotBaseHero::ProcessStartBonusGame();
    if (!m_ScatterRow) return;
    const Cell left{kScatterReel, *m_ScatterRow};
    const Cell right{kScatterReel + 1, *m_ScatterRow};
    for (const Cell cell : {left, right}) {
        if (CSlotIcon* icon = IconAt(cell)) icon->setVisible(false);
    }
    constexpr engine::Vec2 kHitNudge{5, -4};
    m_ScatterHit = PlayAt(*m_EffectHigh, ScatterHit, left);
    if (!m_ScatterHit) return;
    m_ScatterHit->setAnchorPoint({});
    m_ScatterHit->setPosition(engine::Vec2{left.reel * m_Layout.pitch().x, left.row * m_Layout.pitch().y} +
                              kHitNudge);
}

void CVuvizoVoruraz::AppearBonusIntroEffect() {
    if (m_ScatterHit) m_ScatterHit->removeFromParent();
    m_ScatterHit = nullptr;
    CSlotBaseHero::AppearBonusIntroEffect();
}

int CVuvizoVoruraz::CountScatters() const {
    return alignedScatters(m_Window) ? m_Title.machine.scatterThreshold : 0;
}

std::vector<slot::Cell> CVuvizoVoruraz::ScatterCells() const {
    if (!m_ScatterRow) return {};
    return {{kScatterReel, *m_ScatterRow}, {kScatterReel + 1, *m_ScatterRow}};
}

// A run's worth by its first symbol, every wild paying as the jackpot symbol; five jackpot symbols win the
// jackpot instead and pay nothing here.
Money CVuvizoVoruraz::getPayOut(slot::Line line, int count) const {
    return kPrices({.symbol = family(line[0]), .count = count}, line) * m_LineBet;
}

bool CVuvizoVoruraz::CheckIfFreeSpin(const slot::Stops& targets) {
    return alignedScatters(WindowAt(targets)).has_value();
}

std::string CVuvizoVoruraz::CurrentFeature() const {
    if (m_TrainMoving) return "train";
    return CSlotBaseHero::CurrentFeature();
}

// Before the lines are read: the scatters in line sound, the trains turn gold; the cars are in the window
// already (they are held there).
void CVuvizoVoruraz::CalculateScore() {
    m_ScatterRow = alignedScatters(m_Window);
    if (m_ScatterRow) PlayInstanceSound(Sound("scatter3"));
    m_TrainChange = changesTrains(m_Window);
    if (m_TrainChange) {
        m_GoldTrains = m_Window.find(Train);
        for (const Cell cell : m_GoldTrains) m_Window[cell] = GoldTrain;
    }
    CSlotBaseHero::CalculateScore();
}

// Reel by reel as the family hands them over, each to the sound of what it shows (ShowPumping).
std::vector<CSlotBaseHero::Handover> CVuvizoVoruraz::MultiHandovers() const {
    std::vector<Handover> shares = CSlotBaseHero::MultiHandovers();
    for (Handover& share : shares) share.sound = "";
    return shares;
}

// Each multiplied cell of the reel being counted in shows its multiplier.
void CVuvizoVoruraz::ShowPumping(const Handover& share) {
    bool gold = false;
    bool car = false;
    bool strip = false;
    for (const Cell cell : share.cells) {
        const int symbol = m_Window[cell];
        if (symbol == GoldTrain) {
            RunX2HitEffect(cell);
            gold = true;
        } else if (m_Held.isHeld(cell)) {
            car = true;
        } else {
            PlayAt(*m_EffectHigh, WildX2Pumping, cell);
            strip = true;
        }
    }
    if (gold)
        PlayInstanceSound(Sound("goldenTrainHit"));
    else if (car)
        PlayInstanceSound(Sound("bonusMulti"));
    else if (strip)
        PlayInstanceSound(Sound("sinhoMulti"));
}

// The trains that won show gold over their faded change, the cars that won play.
void CVuvizoVoruraz::LastDisplayReel() {
    CSlotBaseHero::LastDisplayReel();
    if (!m_GoldTrains.empty()) {
        for (const auto& change : m_EffectLow->children()) change->setOpacity(kFaded);
    }
    for (const Cell cell : m_GoldTrains) {
        if (CSlotIcon* icon = IconAt(cell)) icon->setVisible(false);
        if (IsHit(cell)) RunTrainHitEffect(cell);
    }
    // Beside a win the cars that missed fade, over a bare cell; after a loss they all stand as they are.
    for (const Cell cell : m_Held.cells()) {
        if (CSlotIcon* icon = IconAt(cell)) icon->setVisible(false);
        if (IsHit(cell))
            m_Train->HitTrain(cell.reel);
        else if (m_BaseWin > 0)
            m_Train->NoHitTrain(cell.reel);
    }
}

}  // namespace vuvizovoruraz
