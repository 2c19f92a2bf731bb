#include "titles/riruzavavu/machine.h"

#include "core/random.h"
#include "slot/win_plate.h"

namespace riruzavavu {

namespace {

using enum slot::IconKind;

// clang-format off
constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_01", Ccbi2},
    {Scatter, "icon_02_02"},
    {Knight, "icon_03", Ccbi2},
    {Dragon, "icon_04", Ccbi2},
    {Shield, "icon_05", Ccbi2},
    {Helmet, "icon_06", Ccbi2},
    {Goblet, "icon_07", Ccbi2},
    {Ace, "icon_08", Ccbi2},
    {King, "icon_09", Ccbi2},
    {Queen, "icon_10", Ccbi2},
    {Jack, "icon_11", Ccbi2},
    {Wild, "icon_100"},
    // Each icon stands centred on its cell: the sword's three parts are slices of one picture, and the
    // knight is drawn to the cell, so neither is lifted above it; the scatter's picture is drawn about its
    // middle, so it is not moved 2 left of the cell's either.
    {SwordTop, "icon_201", Ccbi2},
    {SwordMiddle, "icon_202", Ccbi2},
    {SwordBottom, "icon_203", Ccbi2},
    {SwordReach, "icon_200"},
    {WildHit, "icon_100_hit"},
    {CellHit, "icon_hit"},
    {MultiX2, "multi_x2"},
    {MultiX2 + 1, "multi_x3"},
    {MultiX2 + 2, "multi_x4"},
    {MultiX2 + 3, "multi_x5"},
};
// clang-format on

constexpr slot::MachineData machineData() {
    slot::MachineData data = CSlotBaseHero::withFamily(
        {
            .strips = kInitialUpper,
            .symbols = kSymbols,
            .pays = &kPays,
            .lineRules = kLineRules,
            .moduli = kModuli,
            .bonusSpins = kFreeSpins,
            // The bet entries keep the list's own narrow gap: from the list's place right of the bet
            // displays, a gap as wide as the other hero machines' would push the last entry off the screen.
            // Their amounts stand in the entries' middle: 50 lower they would fall out of the entries' art.
            .style = {.betList = {.normalColor = {208, 208, 208}}, .payoutEffect = "payout_eff"},
        },
        CSlotBaseHero::Variant::Ext25r40);
    data.motion.bounce = {};  // the reels stop dead
    // A reel counts as stopped, for its scatter and sword sounds, in the step of its last move.
    data.motion.landingLag = 0;
    // Each upper reel's stop sounds as it is marked stopped, 4 steps before it stands.
    data.featured.stopSoundBeforeStand = true;
    return data;
}

constexpr slot::MachineData kMachine = machineData();

// The won lines run through points of their own on the upper set, and 112 right and 244 down on the lower,
// as they were set for an upper set from (152, 320) and a lower one from (265, 74), whose cells stood 6 left
// of those points; drawn, they go with our cells' centres, wherever our two sets stand.
constexpr auto kLinePoints = slot::pointedPaths(slot::kLines25, {146, 200, 320, 425, 530, 650, 702},
                                                std::array<float, kRows>{358, 438, 518});
constexpr engine::Vec2 kLowerLinesShift{112, -244};
constexpr engine::Vec2 kLinePointsFirstCentre{152 - 6 + 56, 320 + 39};      // the upper set's first cell
constexpr engine::Vec2 kLowerLinePointsFirstCentre{265 - 6 + 56, 74 + 39};  // the lower set's

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 5,
        .texts = {slot::jackpotRow(), slot::priced(2, Wild), slot::priced(3, 11, Knight)},
        .columns = {{1, {1, 2, 2}, 1, 18}, {4, {3}, 2, 20}, {4, slot::numbers(4, 11), 3, 21}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 71,
        .create = CRiruZavavu::scene,
        .machine = kMachine,
        .preload = {"bg_paytable.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

void CRiruZavavu::InitVal() {
    CSlotBaseHero::InitVal();
    // The won lines draw over the counters and the effects that play over them.
    m_OverCounterDepth = slot::kWinCounterDepth + kEffectsOverCounter + 1;
    // The closing picture stands 6 s and 1.5 s after it, over the last free spin's reels until the base
    // game's come back.
    m_BonusEndTimes = {.pictureStands = 6,
                       .afterPicture = 1.5f,
                       .potShown = 0.01f,
                       .clearsWindow = false,
                       .framesApart = true};
    // A free spin's big win rests the next one only as the pump's or the centre's end does.
    m_BigWinRest = 0;
    m_HasReelBackground = false;  // the reels' background is the lower set's frame, made with it
    m_Strips2.load(kInitialSecond);
    m_Reels2.m_Motion = m_Motion;
    m_Reels2.m_ReelCount = kReels;
    m_Reels2.m_StripLength = m_Strips2.length();
    m_Reels2.m_StepsLeft = 0;
}

void CRiruZavavu::InitPost() {
    CSlotBaseHero::InitPost();
    // The intro plays across the middle of the screen, beneath the upper window, which it would run over.
    m_IntroAt = engine::Vec2{slot::kScreen.width / 2, 310};
    // The second wheel is the first one's mirror, and stands from its box's right edge. The wheels stand
    // beneath the lower set and its frame, over the cabinet's front, which would hide them.
    const engine::Rect wheel1 = m_Layout.box("wheel1");
    const engine::Rect wheel2 = m_Layout.box("wheel2");
    m_MiniWheel1 = m_MachineLayer->addAt(CRiruZavavuMiniWheel::create(m_Folder, 1, wheel1.size()),
                                         wheel1.origin(), slot::kFrameDepth);
    m_MiniWheel2 = m_MachineLayer->addAt(CRiruZavavuMiniWheel::create(m_Folder, 2, wheel2.size()),
                                         wheel2.origin() + engine::Vec2{wheel2.width, 0}, slot::kFrameDepth);
    const engine::Rect lower = m_Layout.box("window2");
    // The cabinet's front leaves only the upper window open, and frames it: the lower set stands over the
    // front, in a frame of its own, which is the reels' background.
    m_ReelBackground =
        m_MachineLayer->addAt(engine::Sprite::create(Path("bg_reel.png")), lower.center(), slot::kFrameDepth);
    m_ReelBackground->setAnchorPoint({0.5f, 0.5f});
    m_ReelNode2 = m_MachineLayer->addAt(engine::ClipRectNode::create({{}, lower.size()}), lower.origin(),
                                        slot::kFrameDepth);
    // What plays on the lower set's cells stands over the counters, beneath the effects over them.
    m_Effect2 = addAt(engine::Node::create(), lower.origin(), slot::kWinCounterDepth + kEffectsOverCounter);
    const auto counter = [this](std::string_view box) {
        const engine::Rect rect = m_Layout.box(box);
        CVMMoneyObject* money =
            AddNumber(*this, m_PayoutFont, {rect.center().x, rect.y}, slot::kWinCounterDepth);
        money->setVisible(false);
        CWinPlate::placeUnder(*money);
        return money;
    };
    m_WinMoney2 = counter("win2");
    m_CentreMoney = counter("centreWin");
    m_MoneyHome = {m_WinCounter->position(), m_WinMoney2->position(), m_CentreMoney->position()};
    DisplayReel_2(m_Reels2.m_ReelPos, {});
}

void CRiruZavavu::makeWinLineDrawer() {
    CSlotBaseHero::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine_2(kLinePoints, m_Layout.cellCentre({0, 0}) - kLinePointsFirstCentre);
}

// Unlike the other hero machines, the upper set numbers its won lines by the window's edges, the first half
// on the left, each number a place of its own.
void CRiruZavavu::makeWinLineNumber() { AddLineNumbers(ActiveLines()); }

// At the upper set's lines' depth, drawn after them.
void CRiruZavavu::makeWinLineDrawer_2() {
    m_WinLineDrawer2 = m_MachineLayer->addChild(CDrawWinLine::create(), m_WinLineDepth);
    m_WinLineDrawer2->m_LineWidth = 3;
    const engine::Vec2 lowerFirstCentre = m_Layout.box("window2").origin() + m_Layout.cellInWindow({0, 0});
    m_WinLineDrawer2->setAllLine_2(kLinePoints,
                                   kLowerLinesShift + lowerFirstCentre - kLowerLinePointsFirstCentre);
}

// The strips of the mode, while both sets spin.
void CRiruZavavu::UpdateReelArray() {
    CSlotBaseHero::UpdateReelArray();
    if (m_SpinState == slot::SpinState::Spinning) LoadSecondStrips();
}

// Only the framework's part of the frame rests under a popup: the lower set runs on beneath one. The two
// sets are scored together once both have stopped, so a lower set that stops first waits for the upper one.
void CRiruZavavu::OnEnterFrame() {
    if (m_IsLogin && CheckPopupList()) GenerateNextReel_2();
    CSlotBaseHero::OnEnterFrame();
}

// Without a popup the lower set steps after the upper one, in the same frames. Once the upper stops are
// settled, a sword among them holds the lower set back.
void CRiruZavavu::GenerateNextReel() {
    const bool wasFixed = m_IsOutcomeFixed;
    CSlotBaseHero::GenerateNextReel();
    if (!wasFixed && m_IsOutcomeFixed && CheckIfKal(m_Targets)) m_Reels2.m_HoldSteps = kSwordSteps;
    GenerateNextReel_2();
}

void CRiruZavavu::GenerateNextReel_2() {
    if (!m_Spinning2 || m_Reels2.m_StepsLeft < 1) return;
    m_Reels2.m_IsFastSpin = m_IsFastSpin;
    bool moved = true;
    if (m_Reels2.NextFrame()) {
        if (m_Reels2.IsFixingStep()) {
            m_Reels2.m_IsOutcomeFixed = true;
            for (int reel = 0; reel < kReels; ++reel) ChangeArray_2(reel);
            if (!m_ForcedStops2.empty()) m_ForcedStops2.pop_front();
        }
        moved = false;
        for (int reel = 0; reel < kReels; ++reel) {
            moved |= m_Reels2.AdvanceReel(reel);
            SetReelStatusArray_2(reel);
        }
        DecreaseReelSpinCount_2();
    }
    Offsets offsets{};
    SetOffsetArray_2(offsets);
    DisplayReel_2(m_Reels2.m_ReelPos, m_IsFastSpin || !moved ? Offsets{} : offsets);
    if (!moved) m_Reels2.m_StepsLeft = 0;
    StoppedSpin_2();
}

// No steering: the lower set rests where its own draw sends it.
void CRiruZavavu::ChangeArray_2(int reel) {
    m_Reels2.m_ReelPos[reel] = slot::wrap(m_Reels2.m_ReelPos[reel] + m_Offsets2[reel], m_Strips2.length());
    if (!m_ForcedStops2.empty()) m_Reels2.AimReel(reel, m_ForcedStops2.front()[reel]);
}

void CRiruZavavu::SetOffsetArray_2(Offsets& offsets) {
    const engine::Vec2 pitch = m_Layout.pitch();
    m_Reels2.m_MovingReelCount = m_Reels2.CountMovingReels();
    for (int reel = 0; reel < kReels; ++reel)
        offsets[reel] = m_Reels2.NextOffset(reel, static_cast<int>(pitch.y), static_cast<int>(pitch.x));
}

void CRiruZavavu::StoppedSpin_2() {
    if (m_Reels2.m_StepsLeft != 0 || !m_Spinning2) return;
    m_Spinning2 = false;
    if (m_SpinState == slot::SpinState::Spinning && m_StepsLeft == 0) StoppedSpin();
}

void CRiruZavavu::DisplayReel_2(const Stops& stops, const Offsets& offsets) {
    m_Window2 = m_Strips2.window(stops, kRows);
    std::size_t index = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        const std::span<const int> strip = std::as_const(m_Strips2)[reel];
        const int length = static_cast<int>(strip.size());
        for (int row = -1, position = slot::wrap(stops[reel] - 1, length); row <= kRows; ++row) {
            m_DrawnIds2[index++] = strip[position];
            if (++position == length) position = 0;
        }
    }
    // As on the upper set: the icons that the pool would hand out again stay where they are.
    const bool again = m_HitList2.empty() && m_IconPool2.takeAllAnew(m_DrawnIds2, m_DrawnIcons2);
    if (!again) ClearReel_2();
    index = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = -1; row <= kRows; ++row, ++index) {
            CSlotIcon* icon = m_DrawnIcons2[index];
            if (again) {
                ReadyIcon_2(*icon, false);
            } else {
                const bool hit = std::ranges::find(m_HitList2, Cell{reel, row}) != m_HitList2.end();
                icon = GetIconObjectByID_2(m_DrawnIds2[index], hit);
            }
            if (icon) reelIconSetting(*icon, *m_ReelNode2, {reel, row}, offsets[reel]);
        }
    }
}

CSlotIcon* CRiruZavavu::GetIconObjectByID_2(int id, bool hit) {
    CSlotIcon* icon = m_IconPool2.take(id);
    if (!icon) {
        icon = m_IconPool2.add(CreateNewIconById(id));
        if (!icon) return nullptr;
        icon->StopAnimation();
        icon->m_IsAnimating = false;
    }
    ReadyIcon_2(*icon, hit);
    return icon;
}

// Both are dear on animation files, and the lower set is drawn every frame of a spin.
void CRiruZavavu::ReadyIcon_2(CSlotIcon& icon, bool hit) {
    if (icon.opacity() != kOpaque) icon.setOpacity(kOpaque);
    if (hit) {
        AnimateIcon(icon);
    } else if (icon.m_IsAnimating) {
        icon.StopAnimation();
    }
    icon.m_IsAnimating = hit;
}

void CRiruZavavu::SetReelOpacity_2(int opacity) {
    for (const auto& icon : m_ReelNode2->children()) icon->setOpacity(opacity);
}

void CRiruZavavu::hideAllWinLines() {
    CSlotBaseHero::hideAllWinLines();
    if (m_WinLineDrawer2) m_WinLineDrawer2->hideAllLines();
}

std::string CRiruZavavu::CurrentFeature() const { return CSlotBaseHero::CurrentFeature(); }

}  // namespace riruzavavu
