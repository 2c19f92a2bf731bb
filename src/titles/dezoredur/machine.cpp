#include "titles/dezoredur/machine.h"

#include "engine/log.h"
#include "slot/pay_pages.h"

namespace dezoredur {

using namespace engine;

namespace {

using enum slot::IconKind;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_dezoredur_jackpot"},
    {Scatter, "icon_dezoredur_scatter"},
    {Logo, "icon_dezoredur_logo"},
    {Middle1, "middle_01", Ccbi2Sprite, "middle_01"},
    {Middle2, "middle_02", Ccbi2Sprite, "middle_02"},
    {Middle3, "middle_03", Ccbi2Sprite, "middle_03"},
    {Middle4, "middle_04", Ccbi2Sprite, "middle_04"},
    {Middle5, "middle_05", Ccbi2Sprite, "middle_05"},
    {Low1, "low_01", Ccbi2Sprite, "low_01"},
    {Low2, "low_02", Ccbi2Sprite, "low_02"},
    {Low3, "low_03", Ccbi2Sprite, "low_03"},
    {Low4, "low_04", Ccbi2Sprite, "low_04"},
    {Low5, "low_05", Ccbi2Sprite, "low_05"},
    {BallWild, "icon_dezoredur_ballwild"},
    {Quarterback, "icon_dezoredur_quarterwild01"},
    {RunningBack, "icon_dezoredur_runningwild"},
    {DezoredurWild, "icon_dezoredur_dezoredurwild_turn"},
    {QuarterAction, "icon_dezoredur_quarter_action"},
    {RunningArt, "icon_dezoredur_runningwild"},
    {DezoredurAction, "icon_dezoredur_dezoredurwild_action"},
    {ScatterTurn, "icon_dezoredur_scatter_turn"},
    {BonusWild, "icon_dezoredur_bonus_wild"},
    {BonusWildX1, "icon_dezoredur_bonus_wild"},
    {BonusWildX2, "icon_dezoredur_bonus_wild"},
    {AllWinsX1, "icon_dezoredur_allwins_x1"},
    {AllWinsX2, "icon_dezoredur_allwins_x2"},
};

constexpr int kAutoDelayMs = 500;
constexpr float kReelBackgroundRim = 2;
constexpr float kNumberFoot = 2;           // over the bottom of the jackpot's plate
constexpr float kJackpotDigitsRoom = 130;  // across the jackpot's plate, from its caption to its stars
constexpr float kBetDigitsRise = 4;        // over the bottom of a bet's box: its digits stand in its middle
constexpr float kBetDigitsMargin = 6;      // at either end of a bet's box
// The quarterback holds the last three reels for 3 s, or 1.66 s with fast stepping.
constexpr int kHoldSteps = 60;
constexpr int kFastHoldSteps = 100;

constexpr slot::MachineData kMachine{
    .strips = kSampleStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = kLines,
    .lineRules =
        slot::byLists(kLineRules, CDezorEdur::checkInWildSymbolList, CDezorEdur::checkInNoPaySymbolList),
    .moduli = kModuli,
    .scatterThreshold = kTriggeringScatters,
    .motion = {.speedDivisor = 3,
               .waitsForBounce = true,
               .landingLag = 5,
               .holdSteps = kHoldSteps,
               .fastHoldSteps = kFastHoldSteps},
    .autoDelay = kAutoDelayMs,
    .canFastSpin = true,
    .style = {.lineColor1 = {0, 223, 255, 220},
              .lineColor2 = {255, 255, 255, 220},
              .lineDrawer = true,
              .lineDepth = kLinesDepth,
              .betList = {.spacing = 5,
                          .normalColor = {224, 225, 158},
                          .selectedColor = {239, 236, 0},
                          .fontSize = 23}},
};

// Numbers 2 and 3 are the wilds, priced as runs of jackpot symbols; 4 to 14 the symbols 3 to 13.
const slot::PayPages kPayPages{
    .count = 5,
    .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, Jackpot),
              slot::priced(4, 14, Logo)},
    .columns = {{1, {1, 2, 2}, 1, 16}, {4, slot::numbers(4, 14), 2, 18}},
    .color = {0, 223, 255},
};

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 70,
        .create = CDezorEdur::scene,
        .machine = kMachine,
        .preload = {"bg_paytable.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

CDezorEdur::~CDezorEdur() { logInfo("~CDezorEdur()"); }

void CDezorEdur::InitVal() {
    CSlotBaseExt40::InitVal();
    m_LoadedStrips = Strips::None;
}

void CDezorEdur::InitPost() {
    CSlotBaseExt40::InitPost();
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) text->setVisible(false);
    const auto inBox = [&](const char* box, float rise) {
        const Rect place = m_Layout.box(box);
        return Vec2{place.center().x, place.y + rise};
    };
    m_BetCounter = AddNumber(*m_MachineLayer, "bet_num", inBox("lineBet", kBetDigitsRise), slot::kTextDepth);
    m_JackpotCounter =
        AddNumber(*m_MachineLayer, "jackpot_num", inBox("jackpot", kNumberFoot), slot::kTextDepth);
    m_TotalBetCounter =
        AddNumber(*m_MachineLayer, "bet_num", inBox("totalBet", kBetDigitsRise), slot::kTextDepth);
    // The bets in thousands and millions, as 20K and 40M, so that the top room's fit their boxes.
    for (CVMMoneyObject* bet : {m_BetCounter, m_TotalBetCounter})
        bet->SetFrameWithFile(Path("bet_num.plist"), "bet_num", CVMMoneyObject::kSheetWithoutSign, true);
    UpdateBetLineCount();
    SetJackpotValue();
    m_WinCounterY = m_WinCounter->position().y;
    m_FixedLayer = AddWindowLayer(kOverlayDepth);
    m_EffectLayer = AddWindowLayer(kOverlayDepth);
    PlayBackgroundMusic("bg.mp3");
    for (int reel = 0; reel < kReels; ++reel) {
        m_ScatterEffects[reel] =
            m_IconLayer2->addChild(CSlotIcon::create(m_Folder, "icon_dezoredur_scatter02", reel + 1));
        m_ScatterEffects[reel]->setVisible(false);
    }
    m_QuarterStartupIcon =
        m_IconLayer2->addChild(CSlotIcon::create(m_Folder, "icon_dezoredur_quarter_startup", 0));
    m_RunningStartupIcon =
        m_IconLayer2->addChild(CSlotIcon::create(m_Folder, "icon_dezoredur_running_startup", 0));
    m_QuarterStartupIcon->setVisible(false);
    m_RunningStartupIcon->setVisible(false);
    makeNormalEffects();
    // Under the window, which starts where the cabinet's back does.
    const Vec2 reelBackground{m_Layout.window.x - kReelBackgroundRim, -kReelBackgroundRim};
    m_ReelBackground = m_BgBack->addAt(Sprite::create(Path("bg_reel.png")), reelBackground, 0);
    m_ReelBackground->setAnchorPoint({0, 0});
    m_SideImageLeft = m_MachineLayer->addAt(Sprite::create(Path("icon_ccbi/side_l.png")),
                                            m_Layout.box("sideLeft").center(), slot::kFrameDepth);
    m_SideImageRight = m_MachineLayer->addAt(Sprite::create(Path("icon_ccbi/side_r.png")),
                                             m_Layout.box("sideRight").center(), slot::kFrameDepth);
}

void CDezorEdur::UpdateBetLineCount() {
    CSlotBaseExt40::UpdateBetLineCount();
    const auto inBox = [this](CVMMoneyObject* counter, const char* box, Money amount) {
        if (!counter) return;
        const Rect place = m_Layout.box(box);
        ShowDigits(*counter, amount, place.width - 2 * kBetDigitsMargin, place.y + kBetDigitsRise);
    };
    inBox(m_BetCounter, "lineBet", m_LineBet);
    inBox(m_TotalBetCounter, "totalBet", TotalBet());
}

int CDezorEdur::SetJackpotValue() {
    const int fifths = CSlotBaseExt40::SetJackpotValue();
    // Between the plate's caption and its stars.
    if (m_JackpotCounter)
        ShowDigits(*m_JackpotCounter, m_JackpotWinnable, kJackpotDigitsRoom,
                   m_Layout.box("jackpot").y + kNumberFoot);
    return fifths;
}

// An amount longer than the room is drawn smaller, in the middle of the height it would have had.
void CDezorEdur::ShowDigits(CVMMoneyObject& counter, Money amount, float room, float foot) {
    counter.MakeMoneySprite(amount);
    const float width = static_cast<float>(counter.rowWidth());
    const float scale = width > room ? room / width : 1;
    counter.setScaleWithAlign(scale);
    const float height = counter.children().empty() ? 0 : counter.children().front()->contentSize().height;
    counter.setPositionY(foot + (1 - scale) * height / 2);
}

// Asked every frame: the strips of the mode, loaded again only when the mode or a sample display has
// changed them.
void CDezorEdur::UpdateReelArray() {
    const Strips wanted = m_FreeSpinMode ? Strips::FreeSpin : Strips::Base;
    if (m_LoadedStrips == wanted) return;
    m_LoadedStrips = wanted;
    CopyReelArray(wanted == Strips::FreeSpin ? kFreeSpinStrips : kBaseStrips);
}

// A quarterback on the first reel always counts as a hit: it promises the hold and perhaps a pitchout.
bool CDezorEdur::CheckIfHitReel(const Stops& targets) {
    if (quarterbackRow(WindowAt(targets)) >= 0) return true;
    return CSlotBaseExt40::CheckIfHitReel(targets);
}

// The lines of m_Window, times the bonus wilds' sum once the lines are done.
Money CDezorEdur::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = PayLines(machine().lineRules, Pays{}, checkOnly);
    // The steering asks only whether a line pays: the first that does answers.
    if (checkOnly) {
        const auto paying = std::ranges::find_if(wins, [](const slot::LineWin& win) { return win.pay > 0; });
        return paying == wins.end() ? 0 : paying->pay * m_LineBet;
    }
    const slot::AllWins all{.lines = wins.total() * m_LineBet,
                            .multiplier = m_AllWinsActive ? m_AllWinsMultiplier : 1};
    m_BasePayTotal = all.lines;
    return all.total();
}

void CDezorEdur::OnJackPotClose() {
    CSlotBaseExt40::OnJackPotClose();
    SetJackpotValue();
}

// A won line runs from the reel area's left edge through the middle of each reel to its right edge, at the
// middle of its row on each reel: no further out, and not moved apart from the lines that share its rows.
void CDezorEdur::makeWinLineDrawer() {
    m_WinLineDrawer = AddWinLineDrawer(kLinesDepth);
    const Rect area = m_Layout.window;
    const int across = static_cast<int>(m_Layout.pitch().x);
    const int down = static_cast<int>(m_Layout.pitch().y);
    const auto x = [&](int reel) { return area.x - across / 2 + (reel + 1) * across; };
    // Rows as the lines count them, from the top.
    const auto y = [&](int row) {
        return area.y + area.height - static_cast<int>(m_Layout.cell.height) / 2 - (kRows - 1 - row) * down;
    };
    std::vector<slot::LinePath> paths;
    for (const slot::PayLine& line : kLines) {
        slot::LinePath& path = paths.emplace_back();
        for (int reel = 0; reel < kReels; ++reel) path[reel + 1] = {x(reel), y(line[reel])};
        path.front() = {area.x, path[1].y};
        path.back() = {area.maxX(), path[kReels].y};
    }
    m_WinLineDrawer->setAllLine(paths);
}

// Bright: as drawn. Dim: greyed, and those from 12 on stand still.
void CDezorEdur::ChangeColorTranform(CSlotIcon& icon, bool bright) const {
    const auto shade = static_cast<std::uint8_t>(bright ? 255 : kDimmedShade);
    if (!bright && icon.m_Id > Low3) icon.StopAnimation();
    icon.setOpacity(bright ? kOpaque : kDimmedOpacity);
    const bool animated = icon.m_Id >= Middle1 && icon.m_Id <= Low5;
    animated ? setChildColor(icon, {shade, shade, shade}) : icon.setColor({shade, shade, shade});
}

// The middle and low symbols are animations: every piece of them takes the colour. The symbol's own tint
// hands it to its animation and its still, whose pieces take it from there; tinting them once more would
// darken them twice.
void CDezorEdur::setChildColor(CSlotIcon& icon, Color color) { icon.setColor(color); }

void CDezorEdur::ClearColorTranform(bool bright) {
    for (const auto& child : m_IconLayer->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) ChangeColorTranform(*icon, bright);
    }
}

void CDezorEdur::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBaseExt40::reelIconSetting(icon, layer, cell, offset);
    SetReelPosition(icon, cell, offset);
}

void CDezorEdur::SetReelPosition(CSlotIcon& icon, Cell cell, int offset) const {
    icon.setPosition(m_Layout.cellInWindow(cell) - icon.contentSize().center() - Vec2{0, offset});
}

void CDezorEdur::setPositionIconReel(CSlotIcon& icon, int reel, int row) const {
    icon.setPosition(m_Layout.cellInWindow({reel, row}));
    reviseIconPosition(icon);
}

// Art larger than a cell is centred on it.
void CDezorEdur::reviseIconPosition(CSlotIcon& icon) { icon.setAnchorPoint(kAnchorCenter); }

void CDezorEdur::removeCache(const std::string& folder, const std::string& name) const {
    SpriteFrameCache::instance().removeSheet(format("%s/%s.plist", folder.c_str(), name.c_str()));
}

void CDezorEdur::clean_FixedSymbol() {
    for (const auto& child : m_FixedLayer->children()) child->setVisible(false);
}

void CDezorEdur::clean_DirectedReelLayer() {
    for (const auto& child : m_EffectLayer->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) icon->StopAnimation();
        child->setVisible(false);
    }
}

void CDezorEdur::clean_DisplayReel2() {
    for (CSlotIcon* icon : m_ScatterEffects) {
        icon->StopAnimation();
        icon->setVisible(false);
    }
    for (CSlotIcon* icon : {m_QuarterStartupIcon, m_RunningStartupIcon}) {
        icon->StopAnimation();
        icon->setVisible(false);
    }
}

void CDezorEdur::makeNormalEffects() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            auto frame = CSlotIcon::create(m_Folder, "icon_dezoredur_hit", 0);
            frame->StopAnimation();
            setPositionIconReel(*frame, reel, row);
            frame->setVisible(false);
            m_HitFrames[reel][row] = m_EffectLayer->addChild(frame);
        }
    }
}

CSlotIcon* CDezorEdur::PlaceOnCell(int id, int reel, int row, bool once) {
    CSlotIcon* icon = GetIconObjectByID(id, false);
    if (!icon) return nullptr;
    reelIconSetting(*icon, *m_IconLayer, {reel, row});
    once ? icon->StartAnimationOnce() : icon->StopAnimation();
    return icon;
}

void CDezorEdur::ShowTexts(bool show) {
    if (!show) ClearBettingLine();
    for (Node* node : std::initializer_list<Node*>{m_BetCounter, m_JackpotCounter, m_TotalBetCounter})
        node->setVisible(show);
    m_BetTouchArea->setVisible(show);
    if (m_BetButton) m_BetButton->setVisible(show);
    // With its displays hidden the console shows no empty boxes either.
    m_BgMenu->setImage(Path(show ? "bg_menu.png" : "bg_menu_bare.png"));
}

void CDezorEdur::ShowReels(bool show) {
    m_IconLayer->setVisible(show);
    m_FixedLayer->setVisible(show);
    m_EffectLayer->setVisible(show);
}

std::string CDezorEdur::CurrentFeature() const {
    if (m_InBonus) return "free_spins";
    return CSlotBaseExt40::CurrentFeature();
}

}  // namespace dezoredur
