#include "titles/virerozedeviviz/machine.h"

#include "hud/game_top.h"
#include "slot/utils.h"

namespace virerozedeviviz {

using namespace engine;

namespace {

// This machine counts its sheets' pictures from 0, where our sheets count from 1: its other still symbols
// stand on their first picture and the scatter on its second.
constexpr int kScatterStillFrame = 2;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "jackpot"},
    {Scatter, "CIcon_scatter", slot::IconKind::Frames, "", kScatterStillFrame},
    {Mid1, "middle_01", slot::IconKind::Ccbi2},
    {Mid2, "middle_02", slot::IconKind::Ccbi2},
    {Mid3, "middle_03", slot::IconKind::Ccbi2},
    {Mid4, "middle_04", slot::IconKind::Ccbi2},
    {Low1, "low_01", slot::IconKind::Ccbi2},
    {Low2, "low_02", slot::IconKind::Ccbi2},
    {Low3, "low_03", slot::IconKind::Ccbi2},
    {Low4, "low_04", slot::IconKind::Ccbi2},
    {Trident, "bonus"},
    {HighTop, "high"},
    {HighTop + 1, "high"},
    {HighTop + 2, "high"},
    {HighTop + 3, "high"},
    {HighTop + 4, "high"},
    {HighBottom, "high"},
    {Wild, "wild"},
};

// The trident wilds as the reels show them, each as tall as its stack.
struct StackArt {
    int id;
    const char* name;
    float height;
};
constexpr StackArt kStackArt[]{{TridentX1, "trident_wild_x1", 338},
                               {TridentX3, "trident_wild_x3", 261},
                               {TridentX5, "trident_wild_x5", 184}};

constexpr slot::ReelMotion kMotion = [] {
    slot::ReelMotion motion = CSlotBaseExt50r120::kMotion;
    motion.holdSteps = motion.fastHoldSteps = CVirerozeDeviviz::kHoldSteps;
    return motion;
}();

constexpr slot::MachineData kMachine{
    .strips = kStartUpStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines50,
    .lineRules = kLineRules,
    .moduli = {.hitUp = 62, .hitDown = 74, .freeSpinUp = 1430, .freeSpinDown = 49},
    .scatterThreshold = kScatterThreshold,
    .motion = kMotion,
    .autoDelay = 500,
    .canFastSpin = true,
    .style = {.lineColor1 = {255, 246, 18, 255},
              .lineColor2 = {255, 255, 36, 255},
              .lineDrawer = true,
              .betList = {.spacing = -1, .normalColor = {230, 255, 255}, .selectedColor = {255, 224, 140}},
              .betButton = false},
};

// The picture of a spin stands until this many steps into it.
constexpr int kPictureSteps = 12;
constexpr int kSpinGapMs = 1'000;
constexpr int kMaxBetChoice = 4;
constexpr int kBetListFontSize = 29;
constexpr int kJackpotFontSize = 27;
constexpr Color kLabelColour{230, 255, 255};
constexpr float kMaxBetFrame = 0.05f;
constexpr int kMusicCount = 3;
constexpr int kOverReelsDepth = slot::kOverCabinetDepth - 1;

// A line runs from left of the window through a point on each reel at its row, to right of the window.
constexpr std::array<float, slot::kLineLength + 2> kLineX{95, 185, 340, 485, 630, 775, 865};
constexpr float kLineRowHeight = 77;
constexpr float kLineBottomY = 130;

constexpr std::array<slot::LinePath, slot::kLines50.size()> linePoints() {
    std::array<slot::LinePath, slot::kLines50.size()> paths{};
    for (std::size_t line = 0; line < paths.size(); ++line) {
        for (int point = 0; point < slot::kLineLength + 2; ++point) {
            const int reel = std::clamp(point - 1, 0, kReels - 1);
            paths[line][point] = {kLineX[point], kLineRowHeight * slot::kLines50[line][reel] + kLineBottomY};
        }
    }
    return paths;
}

constexpr std::array<slot::LinePath, slot::kLines50.size()> kLinePoints = linePoints();

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 6,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, Jackpot),
                  slot::priced(4, 12, High)},
        .columns = {{1, {1, 2}, 1, 18},
                    {2, {3}, 2, 18},
                    {5, {4, 5}, 2, 18},
                    {5, slot::numbers(6, 12), 3, 18}},
        .color = {230, 255, 255},
        .hasBackground = false,
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 73,
        .create = slot::sceneOf<CVirerozeDeviviz>,
        .machine = kMachine,
        .preload = {"paytablepage.png"},
        .payPages = &kPayPages,
        // The base game's reels run to the title's own tunes (RunReel) in place of the framework's spin
        // sound; the respin, which starts none of them, plays that sound itself.
        .quirks = {.silentSpin = true},
    });
    return kTitle;
}

// Through the 50-line base, whose reel motion this title keeps as it is.
void CVirerozeDeviviz::InitVal() {
    CSlotBaseExt50r120::InitVal();
    m_LineCount = std::ssize(slot::kLines50);
}

void CVirerozeDeviviz::InitPost() {
    CSlotBaseExt50r120::InitPost();
    m_OverlayLayer = AddWindowLayer(slot::kReelsDepth + 1);
    m_BetList->SetBetFontSize(kBetListFontSize);
    m_JackpotText->SetFontSize(kJackpotFontSize);
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) text->SetColor(kLabelColour);
    m_DrawStops = m_ReelPos;
    LastDisplayReel();
    m_StartPositions = {};

    m_ReelBack = m_BgBack->addAt(Sprite::create(Path("bg_reel.png")),
                                 m_Layout.window.origin() - m_BgBack->position(), slot::kReelsDepth - 1);
    m_ReelBack->setAnchorPoint(kAnchorBottomLeft);
    m_MaxBetButton = AddButton("btn_max", "maxBetButton", [this] { OnMaxBetClick(); });
    // The tridents' highlights and effects come first, so that the scatter's draw over them on the middle
    // reel.
    const auto highlight = [&](const char* picture, int reel) {
        const Ref<Sprite> sprite = Sprite::create(Path(picture));
        sprite->setAnchorPoint(kAnchorBottomLeft);
        sprite->setVisible(false);
        return m_ReelBack->addAt(sprite, CellCorner({reel, 0}), 1);
    };
    for (int index = 0; index < 3; ++index)
        m_TridentHighlights[index] = highlight("bonus_reel.png", index + 1);
    for (int index = 0; index < 3; ++index)
        m_ScatterHighlights[index] = highlight("scatter_reel.png", 2 * index);
    const auto effect = [&](int reel) {
        const Ref<CVirerozeDevivizReelEffect> made = CVirerozeDevivizReelEffect::create();
        made->setVisible(false);
        return m_MachineLayer->addAt(made,
                                     m_Layout.window.origin() + CellCorner({reel, 0}) +
                                         Vec2{m_Layout.pitch().x / 2, m_Layout.window.size().height / 2},
                                     slot::kOverCabinetDepth - 1);
    };
    for (int index = 0; index < 3; ++index) m_TridentEffects[index] = effect(index + 1);
    for (int index = 0; index < 3; ++index) m_ScatterEffects[index] = effect(2 * index);
    // Over the wheel bonus's total too, which comes later. Like the win counter's, its digits keep their
    // pictures' spacing: ours set 10 closer, and a comma 13, would run into one another.
    m_BonusPayout = AddNumber(*m_MachineLayer, "bonus_payout_num", m_Layout.box("bonusPayout").center(),
                              slot::kOverCabinetDepth + 1);
    m_BonusPayout->setVisible(false);
    Observe(CVirerozeDevivizWheel::kDoneNotices[0], [this](Object*) { OnWheelResult1(); });
    Observe(CVirerozeDevivizWheel::kDoneNotices[1], [this](Object*) { OnWheelResult2(); });
    Observe(CVirerozeDevivizWheel::kDoneNotices[2], [this](Object*) { OnWheelResult3(); });
    cleanTridentWildIndexArr();
    core::sound().StopAndUnloadBackGroundMusic();
}

// The strips of the mode, from the first frame on: the framework draws the opening window once more after
// InitPost. From the outcome's jump on, the picture that stood before stays at the reels'
// new positions until they have carried it out of sight.
// The strips are copied again only when the mode's set or the picture kept on them changes.
void CVirerozeDeviviz::UpdateReelArray() {
    if (m_BonusStage > 0) return;
    const bool keeps = m_KeepsPicture && m_SpinState == slot::SpinState::Spinning &&
                       m_StepsLeft >= m_SpinSteps - kPictureSteps;
    if (!m_FreeSpinMode) {
        const Table* strips = m_IsRespinMode ? &kRespinStrips : &kBaseStrips;
        const bool stale = m_PictureKeptAt && (!keeps || *m_PictureKeptAt != m_StartPositions);
        if (strips != m_LoadedStrips || stale) {
            CopyReelArray(*strips);
            m_LoadedStrips = strips;
            m_PictureKeptAt.reset();
        }
    }
    if (!keeps || m_PictureKeptAt == m_StartPositions) return;
    for (int reel = 0; reel < kReels; ++reel)
        keepPicture(m_ReelArray, reel, m_StartPositions[reel], m_PreviousWindow[reel]);
    m_PictureKeptAt = m_StartPositions;
}

void CVirerozeDeviviz::OnAutoPlayClick() {
    if (m_IsRespinMode) return;
    CSlotBaseExt50r120::OnAutoPlayClick();
}

// The same waits hold for a tap that would hurry the reels: a spin that the max-bet button started within a
// second of the last stop keeps its pace until that second is over.
void CVirerozeDeviviz::OnSpinClick() {
    const bool waiting = m_CountUp.running() || m_IsBonusPaid ||
                         slot::nowMs() - m_LastStopTime < kSpinGapMs || m_FreeSpinMode ||
                         m_TridentFrames > 0 || m_IsFeatureBusy || m_IsSpecialMode ||
                         m_LinesShown < std::ssize(m_WinLines) || IsWinCounting();
    if (waiting) return;
    CSlotBaseExt50r120::OnSpinClick();
}

// The max-bet button keeps its look throughout: its own waits refuse a tap that comes too soon.
void CVirerozeDeviviz::CheckButtonStatus() {
    CSlotBaseExt50r120::CheckButtonStatus();
    if (m_IsFeatureTrigger) {
        m_SpinButton->setEnabled(false);
        m_AutoButton->setEnabled(false);
        m_PayTableButton->setEnabled(false);
        m_BetTouchArea->setEnabled(false);
        m_TopBar->TopEnable(false);
    }
}

// The respin holds its reels running before the first of them stops; a tap can't shorten that.
// The last respin's stacks leave as a spin other than the respin begins its steps.
// The outcome is fixed at the first step, before anything moves: steering reads the strips as they are, and
// the picture that stood before is then kept at the positions drawn.
void CVirerozeDeviviz::GenerateNextReel() {
    const bool spinning = m_SpinState == slot::SpinState::Spinning;
    if (spinning && m_StepsLeft == m_SpinSteps + kWindUpSteps && !m_IsSpecialMode)
        m_OverlayLayer->removeAllChildren();
    if (spinning && m_StepsLeft == m_SpinSteps && m_IsSpecialMode && !m_IsReelWaitPlayed) StartRespinHold();
    if (spinning && FixesInNextFrame()) {
        m_KeepsPicture = false;
        UpdateReelArray();
        FixOutcome();
        m_StartPositions = m_ReelPos;
        m_KeepsPicture = true;
        UpdateReelArray();
    }
    CSlotBaseExt50r120::GenerateNextReel();
}

void CVirerozeDeviviz::StartRespinHold() {
    m_IsReelWaitPlayed = true;
    m_IsFastSpin = false;
    HoldReels();
    // The hold sets the reels back by its steps: the picture that stood goes with them before they are drawn.
    for (int& start : m_StartPositions) start = slot::wrap(start - kHoldSteps, kStripLength);
    UpdateReelArray();
    PlayInstanceSound("reel_wait.mp3");
}

void CVirerozeDeviviz::DecreaseReelSpinCount() { CSlotBaseExt50r120::DecreaseReelSpinCount(); }

bool CVirerozeDeviviz::IsCanAutoRun() {
    const bool titleWaits = m_CountUp.running() || m_BonusStage > 0 || m_IsFeatureBusy || m_IsBigHitMission ||
                            m_IsJackpotWin || m_LinesShown < std::ssize(m_WinLines) || m_FreeSpinMode ||
                            m_TridentFrames > 0 || m_IsWheelBonusPending || m_IsTridentPending;
    const bool rested = m_IsSpecialMode || slot::nowMs() - m_LastStopTime > kSpinGapMs;
    return CSlotBaseExt50r120::IsCanAutoRun() && !titleWaits && rested;
}

// At rest once a tap would spin: a second past the last stop time too, and no big win still to show.
bool CVirerozeDeviviz::IsAtRest() const {
    return CSlotBaseExt50r120::IsAtRest() && !m_IsFeatureBusy && !m_IsSpecialMode && m_BonusStage == 0 &&
           !m_IsBigHitMission && slot::nowMs() - m_LastStopTime >= kSpinGapMs;
}

// The features begin by themselves once the spin that won them has shown everything, on their time under a
// popup too.
void CVirerozeDeviviz::OnEnterFrame() {
    CSlotBaseExt50r120::OnEnterFrame();
    if (!m_IsLogin) return;
    goBonus();
    checkTridentWild();
}

bool CVirerozeDeviviz::RunReel() {
    if (m_IsBigHitMission) return false;
    const bool respin = m_IsSpecialMode;
    m_StartPositions = m_ReelPos;
    m_KeepsPicture = true;
    if (!CSlotBaseExt50r120::RunReel()) {
        m_KeepsPicture = false;
        return false;
    }
    if (respin) {
        m_SpinSoundId = core::sound().PlayInstanceSound(m_SpinSoundPath);
    } else {
        cleanTridentWildIndexArr();
        core::sound().StopAndUnloadBackGroundMusic();
        static constexpr std::array<const char*, kMusicCount> kMusic{"reel_BGM5.mp3", "reel_BGM6.mp3",
                                                                     "reel_BGM7.mp3"};
        m_SpinMusic = PlayInstanceSound(kMusic[m_MusicIndex]);
        m_MusicIndex = (m_MusicIndex + 1) % kMusicCount;
    }
    m_StopCountdown = 4;
    m_IsReelWaitPlayed = false;
    m_LinesShown = 0;
    m_WinLines.clear();
    ClearColorTranform(true);
    return true;
}

void CVirerozeDeviviz::DrawBettingLine(int line) {
    if (m_WinLineDrawer) m_WinLineDrawer->showLine(line, m_LineColor1, m_LineColor2);
}

// The lines stand at the depth of what plays over the reels, beneath all of it that comes later: the landing
// highlights, the max-bet glow, the big win's coins and the wheel bonus's pictures.
void CVirerozeDeviviz::makeWinLineDrawer() {
    m_WinLineDrawer = m_MachineLayer->addChild(CDrawWinLine::create(), kOverReelsDepth);
    m_WinLineDrawer->m_LineWidth = 3;
    m_WinLineDrawer->setAllLine(kLinePoints);
}

Ref<CSlotIcon> CVirerozeDeviviz::CreateNewIconById(int id) {
    const auto stack = std::ranges::find(kStackArt, id, &StackArt::id);
    if (stack == std::end(kStackArt)) return CSlotBaseExt50r120::CreateNewIconById(id);
    return CSlotIconCcbi2::create(m_Folder, stack->name, id, {m_Layout.cell.width, stack->height});
}

// A pooled sprite of the id again unless a new one is asked for; winning ones animate, the others stand
// still.
CSlotIcon* CVirerozeDeviviz::GetIconObjectByID(int id, bool winning, bool alwaysNew) {
    return CSlotBaseExt50r120::GetIconObjectByID(id, winning, alwaysNew);
}

// Every pooled sprite goes out of sight and stops; it is bright again when it is handed out.
void CVirerozeDeviviz::ClearReel() { CSlotBaseExt50r120::ClearReel(); }

void CVirerozeDeviviz::StopReel() { CSlotBaseExt50r120::StopReel(); }

void CVirerozeDeviviz::DisplayReel(const Stops& stops, const Offsets& offsets) {
    m_DrawStops = stops;
    CSlotBaseExt50r120::DisplayReel(stops, offsets);
}

// The tall symbol is one picture, drawn from its topmost part in sight and standing on its bottom row.
void CVirerozeDeviviz::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBaseExt50r120::reelIconSetting(icon, layer, cell, offset);
    if (!isHigh(icon.m_Id) || &layer != m_IconLayer) return;
    icon.setPosition(CellCorner({cell.reel, cell.row - rowsAboveBottom(icon.m_Id)}) - Vec2{0, float(offset)});
    bool drawnAbove = false;
    for (int row = cell.row + 1; row <= DrawTopRow(); ++row)
        drawnAbove |= isHigh(m_ReelArray.at(cell.reel, m_DrawStops[cell.reel] + row));
    icon.setVisible(!drawnAbove);
}

bool CVirerozeDeviviz::IsWinningCell(Cell cell) const {
    const int id = m_PreviousWindow[cell.reel][cell.row];
    if (!isHigh(id)) return IsHit(cell) && !IsCoveredByTrident(cell);
    // Any cell of the tall symbol in sight that no trident covers, its topmost too.
    const int bottom = cell.row - rowsAboveBottom(id);
    for (int row = std::max(bottom, 0); row < std::min(bottom + kHighRows, kRows); ++row) {
        if (isHigh(m_PreviousWindow[cell.reel][row]) && IsHit({cell.reel, row}) &&
            !IsCoveredByTrident({cell.reel, row}))
            return true;
    }
    return false;
}

void CVirerozeDeviviz::LastDisplayReel() {
    ClearReel();
    m_DrawStops = m_ReelPos;
    m_DrawingLanded = true;
    const bool paid = m_LinePayout > 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = kRows - 1; row >= 0; --row) {
            const int id = m_ReelArray.at(reel, m_ReelPos[reel] + row);
            m_PreviousWindow[reel][row] = id;
        }
        for (int row = kRows - 1; row >= 0; --row) {
            const int id = m_PreviousWindow[reel][row];
            const bool winning = IsWinningCell({reel, row});
            CSlotIcon* icon = GetIconObjectByID(id, winning);
            if (!icon) continue;
            reelIconSetting(*icon, *m_IconLayer, {reel, row});
            if (paid && !winning) icon->setOpacity(kDimmed);
        }
    }
    m_DrawingLanded = false;
    for (CSlotIcon* stack : OverlayIcons(isTridentWild)) {
        const int reel = static_cast<int>(stack->position().x / m_Layout.pitch().x);
        bool marked = false;
        for (int row = 0; row < kRows; ++row) marked |= IsCoveredByTrident({reel, row}) && IsHit({reel, row});
        if (marked) {
            stack->StartIncreaseAnimation();
        } else if (paid) {
            stack->StopAnimation();
            stack->setOpacity(kStackDimmed);
        }
    }
}

std::vector<CSlotIcon*> CVirerozeDeviviz::OverlayIcons(bool (*which)(int id)) const {
    std::vector<CSlotIcon*> icons;
    for (const auto& child : m_OverlayLayer->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        if (icon && icon->isVisible() && which(icon->m_Id)) icons.push_back(icon);
    }
    return icons;
}

void CVirerozeDeviviz::ClearColorTranform(bool bright) {
    const int opacity = bright ? kOpaque : kDimmed;
    SetReelOpacity(opacity);
    for (const auto& child : m_OverlayLayer->children()) {
        if (dynamic_cast<CSlotIcon*>(child.get())) child->setOpacity(bright ? kOpaque : kStackDimmed);
    }
}

void CVirerozeDeviviz::cleanTridentWildIndexArr() { m_TridentWild = {}; }

bool CVirerozeDeviviz::isContain(const Node& parent, const Node* child) {
    return std::ranges::any_of(parent.children(), [&](const auto& node) { return node.get() == child; });
}

void CVirerozeDeviviz::OnJackPotClose() {
    CSlotBaseExt50r120::OnJackPotClose();
    core::sound().SetBackgGroundVolume(true);
    SetJackpotValue();
    CheckButtonStatus();
}

bool CVirerozeDeviviz::IsUpdateBet() const {
    return !m_IsAuto && m_FreeSpinLeft <= 0 && !IsBusy() && !m_FreeSpinMode && !IsSuperFreeSpin();
}

void CVirerozeDeviviz::OnMaxBetClick() {
    const bool refused = m_SpinState == slot::SpinState::Spinning || m_IsRespinMode || IsSuperFreeSpin() ||
                         m_TridentFrames > 0 || m_IsFeatureBusy || m_FreeSpinMode || m_CountUp.running() ||
                         m_IsSpecialMode || m_LinesShown < std::ssize(m_WinLines) || !IsUpdateBet();
    if (refused) return;
    playSoundBubble();
    if (!m_MaxBetEffects[0]) {
        const std::string folder = Path("bonus");
        const auto effect = [&](const char* sheet, Vec2 at, bool mirrored) {
            const Ref<CObjectSlot> made = CObjectSlot::create(folder, sheet);
            if (mirrored) made->setScaleX(-1);
            return m_MachineLayer->addAt(made, at, slot::kOverCabinetDepth - 1);
        };
        m_MaxBetEffects = {effect("maxbet_eff_left", m_Layout.box("maxBetLeft").center(), false),
                           effect("maxbet_eff_left", m_Layout.box("maxBetRight").center(), true),
                           effect("totalbet_eff", m_Layout.box("maxBetTotal").center(), false)};
    }
    for (CObjectSlot* effect : m_MaxBetEffects) effect->StartAnimation(false, kMaxBetFrame);
    const Money raised = maxLineBet(m_LineBet, m_RoomBaseBet, m_ReferenceRoomBet);
    if (raised != m_LineBet) SetLineBet(raised);
    m_BetList->SetSelectedBet(kMaxBetChoice);
    UpdateBetLineCount();
    if (CheckCoin()) RunReel();
}

void CVirerozeDeviviz::playSoundBubble() { PlayInstanceSound("bubble.mp3"); }

std::string CVirerozeDeviviz::CurrentFeature() const {
    if (m_BonusStage > 0) return "wheel_bonus";
    if (m_TridentFrames > 0 || m_IsFeatureBusy) return "trident";
    if (m_IsSpecialMode && m_SpinState == slot::SpinState::Spinning) return "respin";
    return CSlotBaseExt50r120::CurrentFeature();
}

// The wheel bonus is last seen on its congratulation and prize; after it the reels are the base game's.
std::string CVirerozeDeviviz::ShownFeature() const {
    if (m_BonusStage == 104 && !m_Congratulations) return std::string(kBaseGame);
    return CurrentFeature();
}

Vec2 CVirerozeDeviviz::CellCorner(Cell cell) const {
    return m_Layout.cellInWindow(cell) - m_Layout.cell.center();
}

}  // namespace virerozedeviviz
