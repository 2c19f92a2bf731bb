#include "titles/duvoruvuzorez/machine.h"

#include "core/notification_center.h"
#include "engine/format.h"
#include "slot/utils.h"

namespace duvoruvuzorez {

using namespace engine;

namespace {

constexpr float kMusicVolume = 0.8f;
constexpr int kSuspenseSteps = 50;
constexpr float kDigitsHigh = 30;  // jackpot_num, bet_num_duvoruvuzorez and totalbet_num: 26 and their rim
constexpr int kRandomColourChance = 68;  // in 100: otherwise the colour that stands most on reels 1 to 3
constexpr int kWildChance = 78;          // in 100: from here on the base game's placeholder is no wild
// Asked for as the machine is built, a call comes a frame after its time: the reels' frame is asked for a
// frame sooner so that it comes a second in.
constexpr float kReelFrameDelay = 1 - engine::kFrameSeconds;
// The result's pictures stand over the reels, beneath the line numbers; the effects over both.
constexpr int kOverReels = slot::kReelsDepth;
constexpr int kEffects = slot::kLineNumberDepth + 1;
constexpr int kOverSymbols = 7;  // the suspense, on the reels: over their symbols, beneath the hit layer
// The result's pictures and the effects stand a little higher than the reels' own symbols.
constexpr Vec2 kOverReelsRaise{0, 5};
// A landed scatter's light stands a little below its cell, a jackpot symbol's above.
constexpr Vec2 kScatterLightNudge{0, -5};
constexpr Vec2 kJackpotLightNudge{0, 10};

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "SingleIcon/icon_duvoruvuzorez_jackpot_01", slot::IconKind::Single},
    {Scatter, "SingleIcon/icon_duvoruvuzorez_scatter_01", slot::IconKind::Single},
    {Top, "SingleIcon/icon_duvoruvuzorez_high_00_01", slot::IconKind::Single},
    {MidRed, "SingleIcon/middle_red", slot::IconKind::Ccbi2Sprite, "middle_red"},
    {MidBlue, "SingleIcon/middle_blue", slot::IconKind::Ccbi2Sprite, "middle_blue"},
    {MidGreen, "SingleIcon/middle_green", slot::IconKind::Ccbi2Sprite, "middle_green"},
    {MidPurple, "SingleIcon/middle_purple", slot::IconKind::Ccbi2Sprite, "middle_purple"},
    {LowRed, "SingleIcon/low_red", slot::IconKind::Ccbi2Sprite, "low_red"},
    {LowBlue, "SingleIcon/low_blue", slot::IconKind::Ccbi2Sprite, "low_blue"},
    {LowGreen, "SingleIcon/low_green", slot::IconKind::Ccbi2Sprite, "low_green"},
    {LowPurple, "SingleIcon/low_purple", slot::IconKind::Ccbi2Sprite, "low_purple"},
    {Rainbow, "SingleIcon/icon_duvoruvuzorez_rainbow_wild_01", slot::IconKind::Single},
    {Purple, "SingleIcon/icon_duvoruvuzorez_trans_wild_purple_01_01", slot::IconKind::Single},
    {Red, "SingleIcon/icon_duvoruvuzorez_trans_wild_red_01_01", slot::IconKind::Single},
    {Blue, "SingleIcon/icon_duvoruvuzorez_trans_wild_blue_01_01", slot::IconKind::Single},
    {Green, "SingleIcon/icon_duvoruvuzorez_trans_wild_green_01_01", slot::IconKind::Single},
};

// The result's pictures, by the ids that the result grid and the effects give them; the symbols that move
// play their reel pictures. What lights a landed symbol and a multiplied wild's badge loops in its animation
// file.
constexpr slot::SymbolArt kSceneArt[]{
    {Jackpot, "icon_duvoruvuzorez_jackpot"},
    {Scatter, "icon_duvoruvuzorez_scatter"},
    {Top, "icon_duvoruvuzorez_high_00"},
    {Rainbow, "icon_duvoruvuzorez_rainbow_wild"},
    {Purple, "icon_duvoruvuzorez_trans_wild_purple_03"},
    {Red, "icon_duvoruvuzorez_trans_wild_red_03"},
    {Blue, "icon_duvoruvuzorez_trans_wild_blue_03"},
    {Green, "icon_duvoruvuzorez_trans_wild_green_03"},
    {2001, "icon_duvoruvuzorez_trans_wild_purple_01"},
    {3001, "icon_duvoruvuzorez_trans_wild_red_01"},
    {4001, "icon_duvoruvuzorez_trans_wild_blue_01"},
    {5001, "icon_duvoruvuzorez_trans_wild_green_01"},
    {2002, "trans_purple_appear", slot::IconKind::Ccbi2},
    {3002, "trans_red_appear", slot::IconKind::Ccbi2},
    {4002, "trans_blue_appear", slot::IconKind::Ccbi2},
    {5002, "trans_green_appear", slot::IconKind::Ccbi2},
    {2003, "icon_duvoruvuzorez_trans_lightning_purple_00"},
    {3003, "icon_duvoruvuzorez_trans_lightning_red_00"},
    {4003, "icon_duvoruvuzorez_trans_lightning_blue_00"},
    {5003, "icon_duvoruvuzorez_trans_lightning_green_00"},
    {2004, "icon_duvoruvuzorez_trans_lightning_purple_01"},
    {3004, "icon_duvoruvuzorez_trans_lightning_red_01"},
    {4004, "icon_duvoruvuzorez_trans_lightning_blue_01"},
    {5004, "icon_duvoruvuzorez_trans_lightning_green_01"},
    {2005, "icon_duvoruvuzorez_trans_wild_purple_04", slot::IconKind::TwoAni,
     "icon_duvoruvuzorez_trans_wild_purple_05", 4},
    {3005, "icon_duvoruvuzorez_trans_wild_red_04", slot::IconKind::TwoAni,
     "icon_duvoruvuzorez_trans_wild_red_05", 4},
    {4005, "icon_duvoruvuzorez_trans_wild_blue_04", slot::IconKind::TwoAni,
     "icon_duvoruvuzorez_trans_wild_blue_05", 4},
    {5005, "icon_duvoruvuzorez_trans_wild_green_04", slot::IconKind::TwoAni,
     "icon_duvoruvuzorez_trans_wild_green_05", 4},
    {CDuvoruvuzOrez::kScatterAppear, "scatter_appear", slot::IconKind::Ccbi2},
    {CDuvoruvuzOrez::kJackpotAppear, "jackpot_appear", slot::IconKind::Ccbi2},
    {CDuvoruvuzOrez::kWinner, "SingleIcon/winner", slot::IconKind::Single},
    {CDuvoruvuzOrez::kPartyBadge, "jackpotparty"},
    {9102, "x2", slot::IconKind::Ccbi2},
    {9103, "x3", slot::IconKind::Ccbi2},
    {9104, "x4", slot::IconKind::Ccbi2},
    {9105, "x5", slot::IconKind::Ccbi2},
    {9106, "x6", slot::IconKind::Ccbi2},
    {9107, "x7", slot::IconKind::Ccbi2},
    {9108, "x8", slot::IconKind::Ccbi2},
    {9109, "x9", slot::IconKind::Ccbi2},
    {9110, "x10", slot::IconKind::Ccbi2},
};
constexpr slot::SymbolArt kEffectArt[]{
    {CDuvoruvuzOrez::kReelEffect, "reel_eff"},           {CDuvoruvuzOrez::kLightning, "lightning_purple"},
    {CDuvoruvuzOrez::kLightning + 1, "lightning_red"},   {CDuvoruvuzOrez::kLightning + 2, "lightning_blue"},
    {CDuvoruvuzOrez::kLightning + 3, "lightning_green"},
};

// The symbols' own pictures lie in the folder "SingleIcon", whose sheets name their frames without it.
constexpr std::string_view kIconFolder = "SingleIcon";

Ref<CSlotIcon> makeFrom(std::span<const slot::SymbolArt> table, int id, const std::string& folder,
                        Size cell) {
    const auto art = std::ranges::find(table, id, &slot::SymbolArt::id);
    if (art == table.end()) return nullptr;
    const std::string_view name = art->name;
    if (!name.starts_with(kIconFolder)) return slot::makeIcon(table, id, folder, cell);
    slot::SymbolArt inFolder = *art;
    inFolder.name = art->name + kIconFolder.size() + 1;
    return slot::makeIcon(std::span(&inFolder, 1), id, folder + "/" + std::string(kIconFolder), cell);
}

constexpr slot::ReelMotion kMotion = [] {
    slot::ReelMotion motion = CSlotBaseExt25r60::kMotion;
    motion.holdSteps = motion.fastHoldSteps = kSuspenseSteps;
    return motion;
}();

// Lines 1 to 10, 12 and 13 are numbered on the window's left, line 11 and 14 to 25 on its right.
constexpr bool numberedOnLeft(int line, int /*lines*/) { return line < 13 && line != 10; }

// The won lines' points: a left end by the line's number, one in each reel at the line's row, and a right
// end by the number. They were laid out with the first symbol's middle at (195, 140), and move with it.
constexpr std::array<float, 7> kLineXs{118, 195, 340, 480, 620, 765, 845};
constexpr std::array<float, 3> kLineRowYs{135, 280, 430};
constexpr Vec2 kLaidOutFrom{195, 140};
// The left and right ends' heights, line by line.
constexpr std::array<std::pair<float, float>, 25> kLineEnds{{
    {345, 280}, {485, 430}, {205, 135}, {450, 430}, {170, 135}, {310, 280}, {275, 280},
    {415, 135}, {135, 430}, {240, 280}, {280, 350}, {380, 430}, {105, 135}, {430, 475},
    {135, 195}, {280, 320}, {280, 290}, {430, 455}, {135, 165}, {430, 420}, {135, 135},
    {430, 390}, {135, 105}, {280, 260}, {280, 230},
}};

// The line numbers' lower left corners, laid out with the lines: two columns, their tops at 463.
constexpr std::array<Vec2, 25> kNumberCorners{{
    {85, 323},  {85, 463},  {85, 183},  {85, 428},  {85, 148},  {85, 288},  {85, 253},
    {85, 393},  {85, 113},  {85, 218},  {838, 335}, {85, 358},  {85, 78},   {838, 463},
    {838, 175}, {838, 303}, {838, 271}, {838, 431}, {838, 143}, {838, 399}, {838, 111},
    {838, 367}, {838, 79},  {838, 239}, {838, 207},
}};

constexpr slot::MachineData kMachine{
    .strips = kOpeningStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .moduli = {.hitUp = 77, .hitDown = 65, .freeSpinUp = 2024, .freeSpinDown = 70},
    .scatterThreshold = kScatterThreshold,
    .partyCut = slot::PartyCut::TwoJackpotsInThree,
    .jackpotWeights = {70, 25, 5, 0, 0},
    .motion = kMotion,
    .autoDelay = 500,
    .canFastSpin = true,
    .style = {.lineColor1 = {255, 214, 64, 220},
              .lineColor2 = {120, 255, 90, 220},
              .lineDrawer = true,
              .lineLamps = false,
              .betList = {.textOffset = {7, -17}, .spacing = 3},
              .numberedOnLeft = numberedOnLeft},
};

// Page 3 prices the jackpot symbol's row, which the wilds share; page 4 the others.
const slot::PayPages kPayPages{
    .count = 5,
    .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, 11, Top)},
    .columns = {{.page = 3, .symbols = {2}, .downTo = 1, .fontSize = 20},
                {.page = 4, .symbols = {3}, .downTo = 2, .fontSize = 18},
                {.page = 4, .symbols = slot::numbers(4, 11), .downTo = 3, .fontSize = 18}},
    .color = kWhite,
    .scale = 1.25f,
};

popups::JackpotLook jackpotLook(int tier, int /*extra*/) {
    static constexpr const char* kNames[]{"5", "4", "3"};
    return {.package = "duvoruvuzorez",
            .folder = "UI_CCBI/",
            .animation = format("jackpot_popup_%s.ccbi", kNames[std::clamp(tier, 0, 2)]),
            .myPotBackground = "jackpot_popup_mypot_bg.png",
            .darkens = true,
            .places = {.amountY = -40, .topAmountY = -30, .myPotY = -120, .buttonsY = -220}};
}

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 80,
        .create = CDuvoruvuzOrez::scene,
        .machine = kMachine,
        .preload = {"bg_front.png"},
        .payPages = &kPayPages,
        .jackpotStyle = jackpotLook,
        .quirks = {.keepsWinCounter = true},
    });
    return kTitle;
}

void CDuvoruvuzOrez::InitVal() {
    m_SoundFolder = "Sound/";  // the package keeps its sounds and music in "Sound"
    CSlotBaseExt25r60::InitVal();
    m_PreReadWindow = m_DisplayGrid = m_LandingGrid = {kReels, kRows};
}

void CDuvoruvuzOrez::InitPost() {
    CSlotBaseExt25r60::InitPost();
    m_HitLayer = AddWindowLayer(kOverReels);
    m_EffectLayer = AddWindowLayer(kEffects);
    for (Node* layer : {m_HitLayer, m_EffectLayer}) layer->setPosition(layer->position() + kOverReelsRaise);
    // The amounts stand over their panels, at the panels' depth.
    addJackpotSprite();
    initializeJackpotMoneyView();
    initializeImageNumber();
    m_BetList->SetImageNumberPath("bet_selected_num", "bet_list_num");
    for (Node* text : {static_cast<Node*>(m_LineBetText), static_cast<Node*>(m_TotalBetText),
                       static_cast<Node*>(m_JackpotText)}) {
        if (text) text->setVisible(false);
    }
    Observe(CDuvoruvuzOrezBonusIn::kDoneNotice, [this] { BonusEnterThird_PrepareBonusRun(); });
    schedule(&CDuvoruvuzOrez::PumpWinCounter);
    after(kReelFrameDelay, [this](float) { createNomalReel(); });
    PrepareIcons();
    UpdateBetLineCount();
    SetJackpotValue();
}

void CDuvoruvuzOrez::makeWinLineDrawer() {
    m_WinLineDrawer = AddWinLineDrawer(slot::kOverCabinetDepth);
    const Vec2 shift = m_Layout.cellCentre({0, 0}) - kLaidOutFrom;
    std::vector<slot::LinePath> paths;
    for (std::size_t line = 0; line < kLineEnds.size(); ++line) {
        slot::LinePath& path = paths.emplace_back();
        path.front() = Vec2{kLineXs.front(), kLineEnds[line].first} + shift;
        for (int reel = 0; reel < kReels; ++reel) {
            const auto point = static_cast<std::size_t>(reel + 1);
            path[point] =
                Vec2{kLineXs[point], kLineRowYs[static_cast<std::size_t>(m_PayLines[line][reel])]} + shift;
        }
        path.back() = Vec2{kLineXs.back(), kLineEnds[line].second} + shift;
    }
    m_WinLineDrawer->setAllLine(paths);
}

void CDuvoruvuzOrez::initializeWinNumberPos() {
    const Vec2 shift = m_Layout.cellCentre({0, 0}) - kLaidOutFrom;
    for (std::size_t line = 0; line < m_LineNumbers.size() && line < kNumberCorners.size(); ++line) {
        m_LineNumbers[line]->setAnchorPoint({0, 0});
        m_LineNumbers[line]->setPosition(kNumberCorners[line] + shift);
    }
}

// Our digits stand in the framework's line-bet and total-bet texts, 5 right of their middles.
void CDuvoruvuzOrez::initializeImageNumber() {
    constexpr Vec2 kRight{5, 0};
    m_BetDigits =
        AddNumber(*m_MachineLayer, "bet_num_duvoruvuzorez", NumberFoot("lineBet") + kRight, slot::kTextDepth);
    m_TotalBetDigits =
        AddNumber(*m_MachineLayer, "totalbet_num", NumberFoot("totalBet") + kRight, slot::kTextDepth);
}

// One of each symbol for each reel, so that the first spins make none.
void CDuvoruvuzOrez::PrepareIcons() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (const slot::SymbolArt& art : kSymbols) GetIconObjectByID(art.id, false);
    }
    ClearReel();
    RedisplayReel();
}

void CDuvoruvuzOrez::UpdateBetLineCount() {
    CSlotBaseExt25r60::UpdateBetLineCount();
    if (m_BetDigits) m_BetDigits->MakeMoneySprite(m_LineBet);
    if (m_TotalBetDigits) m_TotalBetDigits->MakeMoneySprite(TotalBet());
}

// The strips of the mode, with the spin's colours in their places.
void CDuvoruvuzOrez::UpdateReelArray() {
    CopyReelArray(m_FreeSpinMode ? kFreeSpinStrips : kBaseStrips);
    const auto fill = [this](const Placeholder& place, int colour) {
        int& cell = m_ReelArray.at(place.reel, place.position);
        if (cell == Purple) cell = colour;
    };
    if (m_FreeSpinMode) {
        for (const Placeholder& place : kFreeSpinPlaceholders) fill(place, m_TransWildColors[place.colour]);
    } else {
        fill(kBasePlaceholder, m_PlaceholderRoll >= kWildChance ? int{LowPurple} : m_TransWildColors[0]);
    }
}

void CDuvoruvuzOrez::UpdateReelArray_Fake(Showcase screen) { CopyReelArray(showcaseStrips(screen)); }

void CDuvoruvuzOrez::GetPayLine_Before(int line, const slot::Window& window, int* out) const {
    const slot::LineSymbols symbols(window, m_PayLines[line]);
    std::ranges::copy(symbols, out);
}

bool CDuvoruvuzOrez::RunReel() {
    if (!CSlotBaseExt25r60::RunReel()) return false;
    removeWinnier();
    m_HitLayer->removeAllChildren();
    m_EffectLayer->removeAllChildren();
    m_Tiers = {};
    m_JackpotType = 0;
    m_JackpotMoney = m_JackpotShare = 0;
    m_IsFirstSuspense = m_IsSecondSuspense = false;
    m_ReelStopCounter = kReels - 1;
    m_PlaceholderRoll = CMiscFunc::GetRandomIntUnder(100);
    m_ColorRoll = CMiscFunc::GetRandomIntUnder(100);
    ClearColorTranform(*m_IconLayer, true);
    removeEffect();
    if (m_FreeSpinMode) setTransWildColor();
    m_TransformWilds.clear();
    m_Pulse = {};
    m_WinCounter->setScaleWithAlign(1);
    if (m_FreeSpinMode) displayBonusSpinLeft(--m_FreeSpinLeft);
    UpdateReelArray();
    return true;
}

void CDuvoruvuzOrez::setTransWildColor() {
    for (int& colour : m_TransWildColors) colour = kColours[CMiscFunc::SafeRandom() % kColours.size()];
}

// The framework's step. In the step that draws and steers the stops, before the reels move on: the base
// game's colour, and whether the last reels run longer.
void CDuvoruvuzOrez::GenerateNextReel() {
    if (m_SpinState == slot::SpinState::Spinning && FixesInNextFrame()) {
        FixOutcome();
        m_PreReadWindow = WindowAt(m_Targets);
        if (!m_FreeSpinMode) {
            m_TransWildColors[0] = m_ColorRoll < kRandomColourChance
                                       ? kColours[CMiscFunc::SafeRandom() % kColours.size()]
                                       : findGoodIdx();
            UpdateReelArray();
        }
        m_IsFirstSuspense = CheckJackHit(2) >= 3;
        m_IsSecondSuspense = CheckJackHit(3) >= 4;
    }
    CSlotBaseExt25r60::GenerateNextReel();
}

// Counted in steps: the held reels still come to rest where steering tested them. The suspense plays over the
// reels' symbols and beneath what the hit layer shows on the reels at rest.
void CDuvoruvuzOrez::checkReelWait(int n) {
    const bool holds = (n == 2 && m_IsFirstSuspense) || (n == 3 && m_IsSecondSuspense);
    if (!holds) {
        if (m_ReelEffect) {
            m_ReelEffect->StopAnimation();
            std::exchange(m_ReelEffect, nullptr)->removeFromParent();
            CMiscFunc::PurgeMemoryLite();
        }
        return;
    }
    HoldReels();
    CountFeature("suspense");
    if (!m_ReelEffect) {
        const Ref<CSlotIcon> effect = getEffectIcon(kReelEffect);
        if (!effect) return;
        m_ReelEffect = m_IconLayer->addChild(effect, kOverSymbols);
    }
    // Over the reels that it holds: the last two after the third reel, the last after the fourth.
    const Rect first = m_Layout.reelBox(n == 2 ? kReels - 2 : kReels - 1);
    const Rect last = m_Layout.reelBox(kReels - 1);
    const Rect over{first.origin(), {last.maxX() - first.x, first.height}};
    const Size picture = m_ReelEffect->contentSize();
    m_ReelEffect->setAnchorPoint({0.5f, 0.5f});
    m_ReelEffect->setPosition(over.center() - m_Layout.window.origin());
    if (picture.width > 0 && picture.height > 0)
        m_ReelEffect->setScale(over.width / picture.width, over.height / picture.height);
    m_ReelEffect->StartIncreaseAnimation();
    PlayInstanceSound("snd_reel_spin_fast.mp3");
}

// Each reel's effects as it comes to rest, as the reels still moving drop to 4, 3, 2, 1 and 0: on reels 3
// and 4 the suspense comes first, then the symbols' glows. The suspense stands over the last reel until the
// spin is over, its bounce included.
void CDuvoruvuzOrez::StoppedSpin() {
    for (; m_ReelStopCounter >= 0 && m_MovingReelCount <= m_ReelStopCounter; --m_ReelStopCounter) {
        const int reel = kReels - 1 - m_ReelStopCounter;
        if (reel == 2 || reel == 3) checkReelWait(reel);
        playAppear(reel);
        PlayInstanceSound("snd_reel_stop.mp3");
    }
    if (m_StepsLeft == 0) checkReelWait(0);
    CSlotBaseExt25r60::StoppedSpin();
}

// Scatters while three may still come, jackpot symbols while their line may still win, and coloured wilds.
void CDuvoruvuzOrez::playAppear(int reel) {
    const bool scatterReel = reel == 0 || reel == 2 || reel == 4;
    const int before = m_Window.count(Scatter, reel);
    if (scatterReel && before >= reel / 2) {
        for (int row = 0; row < kRows; ++row) {
            if (m_Window[reel][row] != Scatter) continue;
            drawOnHitLayer(kScatterAppear, {reel, row}, true, kScatterLightNudge);
            PlayInstanceSound("snd_symbol_scatter.mp3");
        }
    }
    if (reel == 0 || CheckJackHit(reel) >= reel + 1) {
        for (int row = 0; row < kRows; ++row) {
            if (m_Window[reel][row] != Jackpot) continue;
            drawOnHitLayer(kJackpotAppear, {reel, row}, true, kJackpotLightNudge);
            PlayInstanceSound("snd_symbol_jackpot.mp3");
        }
    }
    if (reel >= 1 && reel <= 3) {
        for (int row = 0; row < kRows; ++row) {
            const int colour = m_Window[reel][row];
            if (!isLandedColour(colour)) continue;
            drawOnHitLayer(colour * 10 + 2, {reel, row}, true);
            PlayInstanceSound("snd_wild_trans.mp3");
        }
    }
}

void CDuvoruvuzOrez::drawOnHitLayer(int id, slot::Cell cell, bool loop, Vec2 nudge) {
    const Ref<CSlotIcon> icon = getSceneIcon(id);
    if (!icon) return;
    reelIconSetting(*icon, *m_HitLayer, cell);
    icon->setPosition(icon->position() + nudge);
    loop ? icon->StartIncreaseAnimation() : icon->StopAnimation();
}

void CDuvoruvuzOrez::OnEnterFrame() {
    CSlotBaseExt25r60::OnEnterFrame();
    CheckJackpotParty();
}

// A coloured wild in view always counts as a hit.
bool CDuvoruvuzOrez::CheckIfHitReel(const Stops& targets) {
    const slot::Window window = WindowAt(targets);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (window[reel][row] >= Purple) return true;
        }
    }
    return CSlotBaseExt25r60::CheckIfHitReel(targets);
}

Money CDuvoruvuzOrez::CalculatePayout(bool checkOnly) {
    const Evaluation evaluation = evaluateWindow(m_Window, ActiveLines(), m_IsPartyMachine);
    if (checkOnly) return evaluation.wins.empty() ? 0 : evaluation.wins.begin()->pay * m_LineBet;
    RecordWins(evaluation.wins);
    m_Wins = evaluation.wins;
    m_Tiers = evaluation.tiers;
    m_IsJackpotWin = m_Tiers.highest() != 0;
    m_LineWin = evaluation.wins.pay() * m_LineBet;
    m_MultiplierExtra = evaluation.wins.extra() * m_LineBet;
    return m_LineWin;
}

Money CDuvoruvuzOrez::getPayOut(slot::Line line, int count) const {
    return priceRun({familyOf(line[0]), count}, line, m_IsPartyMachine, m_LineCount).pay * m_LineBet;
}

Ref<CSlotIcon> CDuvoruvuzOrez::CreateNewIconById(int id) {
    return makeFrom(kSymbols, id, m_Folder, m_Layout.cell);
}

Ref<CSlotIcon> CDuvoruvuzOrez::getSceneIcon(int id) const {
    const bool own = std::ranges::find(kSceneArt, id, &slot::SymbolArt::id) != std::end(kSceneArt);
    return makeFrom(own ? std::span<const slot::SymbolArt>(kSceneArt) : kSymbols, id, m_Folder,
                    m_Layout.cell);
}

Ref<CSlotIcon> CDuvoruvuzOrez::getEffectIcon(int id) const {
    return slot::makeIcon(kEffectArt, id, m_Folder, m_Layout.cell);
}

// Symbols that move tint their pictures and keep their opacity; the others also take the opacity.
void CDuvoruvuzOrez::ChangeColorTranform(Node& sprite, int level, bool full) {
    const auto value = static_cast<std::uint8_t>(std::clamp(full ? 255 : level, 0, 255));
    sprite.setColor({value, value, value});
    const auto* icon = dynamic_cast<const CSlotIcon*>(&sprite);
    if (icon && icon->m_Id >= MidRed && icon->m_Id <= LowPurple) return;
    sprite.setOpacity(full ? kOpaque : kTinted);
}

void CDuvoruvuzOrez::ClearColorTranform(Node& layer, bool full) {
    for (const auto& child : layer.children()) ChangeColorTranform(*child, kOpaque, full);
}

std::string CDuvoruvuzOrez::CurrentFeature() const {
    if (m_IsFreeSpinTriggered && !m_FreeSpinMode) return "bonus_entry";
    return CSlotBaseExt25r60::CurrentFeature();
}

void CDuvoruvuzOrez::LazyPlayBackGroundMusic() {
    PlayBackgroundMusic(m_FreeSpinMode ? "BGM_bonus_reel.mp3" : "BGM_reel_spin.mp3");
}

void CDuvoruvuzOrez::nomalizeBGMVolume() { core::sound().SetBackGroundVolume(kMusicVolume); }

Vec2 CDuvoruvuzOrez::NumberFoot(std::string_view box) const {
    return m_Layout.box(box).center() - Vec2{0, kDigitsHigh / 2};
}

}  // namespace duvoruvuzorez
