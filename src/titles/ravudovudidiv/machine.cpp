#include "titles/ravudovudidiv/machine.h"

#include "core/sound.h"
#include "popups/win/jackpot_look.h"
#include "slot/pay_pages.h"
#include "ui/popup_manager.h"

namespace ravudovudidiv {

using namespace engine;

namespace {

constexpr slot::SymbolArt pigArt(int id, const char* first, const char* second) {
    return {id, first, slot::IconKind::TwoAni, second, kPigHitFirstFrames};
}

constexpr slot::SymbolArt kSymbols[]{
    pigArt(Pig, "icon_piggy_pig_hit_00", "icon_piggy_pig_hit_01"),
    pigArt(YellowPig, "icon_piggy_pig_yellow_hit_00", "icon_piggy_pig_yellow_hit_01"),
    {Seven, "icon_piggy_seven"},
    // The bars and fruit rest on their pictures and play their animation files when they win.
    {TripleBar, "piggy_icon_bar3", slot::IconKind::Ccbi2Sprite, "icon_piggy_bar3_01"},
    {DoubleBar, "piggy_icon_bar2", slot::IconKind::Ccbi2Sprite, "icon_piggy_bar2_01"},
    {SingleBar, "piggy_icon_bar1", slot::IconKind::Ccbi2Sprite, "icon_piggy_bar1_01"},
    {Grape, "piggy_icon_grape", slot::IconKind::Ccbi2Sprite, "icon_piggy_grape"},
    {Watermelon, "piggy_icon_watermelon", slot::IconKind::Ccbi2Sprite, "icon_piggy_watermelon"},
    {Cherry, "piggy_icon_cherry", slot::IconKind::Ccbi2Sprite, "icon_piggy_cherry"},
    pigArt(RedPig, "icon_piggy_pig_red_hit_00", "icon_piggy_pig_red_hit_01"),
    // A ribbon pig and the held pigs look as the pigs of their colour do: what marks them is drawn over them.
    pigArt(RibbonPig, "icon_piggy_pig_yellow_hit_00", "icon_piggy_pig_yellow_hit_01"),
    pigArt(HeldPig, "icon_piggy_pig_hit_00", "icon_piggy_pig_hit_01"),
    pigArt(HeldRedPig, "icon_piggy_pig_red_hit_00", "icon_piggy_pig_red_hit_01"),
    pigArt(HeldYellowPig, "icon_piggy_pig_yellow_hit_00", "icon_piggy_pig_yellow_hit_01"),
    pigArt(HeldRibbonPig, "icon_piggy_pig_yellow_hit_00", "icon_piggy_pig_yellow_hit_01"),
    {Pig + kBlurred, "CIcon_pig_blur"},
    {YellowPig + kBlurred, "CIcon_pig_yellow_blur"},
    {Seven + kBlurred, "CIcon_seven_blur"},
    {TripleBar + kBlurred, "CIcon_bar3_blur"},
    {DoubleBar + kBlurred, "CIcon_bar2_blur"},
    {SingleBar + kBlurred, "CIcon_bar1_blur"},
    {Grape + kBlurred, "CIcon_grape_blur"},
    {Watermelon + kBlurred, "CIcon_watermelon_blur"},
    {Cherry + kBlurred, "CIcon_cherry_blur"},
    {RedPig + kBlurred, "CIcon_pig_red_blur"},
    {RibbonPig + kBlurred, "CIcon_pig_yellow_blur"},
    {HeldPig + kBlurred, "CIcon_pig_blur"},
    {HeldRedPig + kBlurred, "CIcon_pig_red_blur"},
    {HeldYellowPig + kBlurred, "CIcon_pig_yellow_blur"},
    {HeldRibbonPig + kBlurred, "CIcon_pig_yellow_blur"},
};

constexpr int kAutoDelayMs = 1000;
constexpr int kStopInterval = 5;
constexpr int kWindUpSteps = 7;
constexpr float kDigitsRise = 6;
// The bet list's digits stand in the middle of an entry, 10 below its centre: the list's layout sets them 90
// in from the left edge of an entry 180 wide, and ours are 150 wide.
constexpr Vec2 kBetDigitsOffset{0, -10};

// Four pages drawn a fifth larger, with the pays in their pictures: the game writes no amounts on them.
const slot::PayPages kPayPages{.count = 4, .scale = 1.2f};

constexpr slot::MachineData kMachine{
    .strips = kNormalStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = {},
    .cellLines = kCellLines,
    .moduli = kModuli,
    .scatterThreshold = kScatterThreshold,
    .jackpotSymbol = 0,
    .autoDelay = kAutoDelayMs,
    .canFastSpin = true,
    .style = {.lineColor1 = {94, 148, 255, 255},
              .lineColor2 = {94, 148, 255, 255},
              .lineDrawer = true,
              .lineLamps = false,
              .lineDepth = kLines,
              .betList = {.textOffset = kBetDigitsOffset,
                          .selectedItemPosition = {90, 88},
                          .normalColor = {166, 166, 166},
                          .selectedColor = kWhite},
              .betButton = false},
};

popups::JackpotLook jackpotLook(int tier, int /*multiplier*/) {
    const bool top = tier == 0;
    return {.package = "ravudovudidiv",
            .folder = top ? "grandjackpot/" : "jackpot/",
            .animation = top ? "grand_jackpot_popup9.ccbi"
                             : "pigs_jackpot_popup" + std::to_string(kTiers.countOf(tier)) + ".ccbi",
            .share = {"btn_share_01.png", "btn_share_01.png"},
            .ok = {"btn_ok_01.png", "btn_ok_03.png"},
            .places = {.amountY = -60, .topAmountY = -45, .myPotY = -135, .buttonsY = -240}};
}

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 77,
        .create = slot::sceneOf<CRavudOvudidiv>,
        .machine = kMachine,
        .preload = {"bg_front.png"},
        .payPages = &kPayPages,
        .jackpotStyle = jackpotLook,
        .quirks = {.silentSpin = true, .keepsWinCounter = true},
    });
    return kTitle;
}

// The cells

Ref<CRavudOvudidivIndividualReels> CRavudOvudidivIndividualReels::create(
    ISlot& slot, const std::vector<CSingleReelInfo>& infos) {
    auto reels =
        make<CRavudOvudidivIndividualReels>(slot, slot::SingleReelLook{.stopSound = "snd_reel_stop.mp3",
                                                                       .stopInterval = kStopInterval,
                                                                       .clipsOwnRows = true,
                                                                       .windUpSteps = kWindUpSteps,
                                                                       .changeAfterScrollSteps = 0,
                                                                       .hitFrameTime = 0,  // their own
                                                                       .blurredIds = kBlurred,
                                                                       .showsStillFrames = false});
    reels->init(infos);
    // They stand at the strips' start, from which the first spin winds up.
    for (int cell = 0; cell < reels->reelCount(); ++cell) reels->reel(cell).ShiftRest(kStartShown);
    return reels;
}

void CRavudOvudidivIndividualReels::initReels(const Cells& pigs, bool onlyPigCells) {
    for (int cell = 0; cell < kCells; ++cell) {
        SetRespinPig(cell, pigs[cell]);
        if (!onlyPigCells || pigs[cell] != 0) reel(cell).DisplayReel(kStartShown, 0);
    }
}

void CRavudOvudidivIndividualReels::allIconBright() {
    for (int cell = 0; cell < reelCount(); ++cell) reel(cell).allIconBright();
}

void CRavudOvudidivIndividualReels::ClearReel(int cell) {
    if (cell >= 1 && cell <= reelCount()) reel(cell - 1).ClearReel();
}

Cells IRavudOvudidivSlot::CellWindow() const {
    Cells cells{};
    for (int cell = 0; cell < kCells; ++cell) cells[cell] = m_Window[cell][0];
    return cells;
}

// The machine

// The grid's nine cells are nine reels of one row each. The bet list writes its bets in digits.
void CRavudOvudidiv::InitVal() {
    IRavudOvudidivSlot::InitVal();
    m_HasDigitBetList = true;
    m_RowCount = 1;
    m_Window = m_IndividualReelWindow = {kCells, 1};
    m_FreeSpinScatter = kScatterThreshold;
    InitWinLinePosition();
}

// Where each line's number stands, drawn for a grid whose top left cell is centred at kDrawnTopLeft: beside
// the cell that the line starts from, on the left or right, or below or above the grid, those of one cell
// spread evenly about its middle (its columns stand at 422, 622 and 822, its rows at 455, 303 and 151).
constexpr Vec2 kDrawnTopLeft{422, 455};
constexpr float kDrawnLeft = 330;
constexpr float kDrawnRight = 912;
constexpr float kDrawnBelow = 84;
constexpr float kDrawnAbove = 525;
constexpr std::array<Vec2, 40> kDrawnLineNumbers{{
    {330, 317}, {330, 455}, {330, 151}, {330, 490}, {330, 116}, {330, 345}, {330, 289}, {330, 420},
    {330, 186}, {330, 261}, {912, 268}, {912, 338}, {912, 303}, {912, 441}, {912, 165}, {912, 413},
    {912, 193}, {422, 84},  {422, 525}, {657, 525}, {622, 525}, {787, 525}, {587, 525}, {457, 525},
    {822, 525}, {637, 84},  {676, 84},  {822, 84},  {567, 84},  {602, 84},  {857, 84},  {387, 84},
    {912, 109}, {912, 497}, {912, 137}, {912, 469}, {787, 84},  {457, 84},  {387, 525}, {857, 525},
}};
// Half a number's picture and a little more: how far a number's centre keeps from the window's edge.
constexpr Vec2 kNumberClearance{19, 16};

// The numbers keep their places against the cells, and stay clear of the window however the cells are set.
void CRavudOvudidiv::InitWinLinePosition() {
    const Vec2 shift = CellCentre(0) - kDrawnTopLeft;
    const Rect window = m_Layout.window;
    for (int line = 0; line < std::ssize(kDrawnLineNumbers); ++line) {
        const Vec2 drawn = kDrawnLineNumbers[line];
        Vec2 at = drawn + shift;
        if (drawn.x == kDrawnLeft) at.x = std::min(at.x, window.x - kNumberClearance.x);
        if (drawn.x == kDrawnRight) at.x = std::max(at.x, window.maxX() + kNumberClearance.x);
        if (drawn.y == kDrawnBelow) at.y = std::min(at.y, window.y - kNumberClearance.y);
        if (drawn.y == kDrawnAbove) at.y = std::max(at.y, window.maxY() + kNumberClearance.y);
        m_LineNumberPositions[line] = at;
    }
}

slot::Cell CRavudOvudidiv::LayoutCell(int cell) const {
    return {cell % kColumns, m_Layout.rows - 1 - cell / kColumns};
}

Vec2 CRavudOvudidiv::CellCentre(int cell) const { return m_Layout.cellCentre(LayoutCell(cell)); }

Vec2 CRavudOvudidiv::OnFront(Vec2 at) const {
    return m_BgFront->convertToNodeSpace(m_MachineLayer->convertToWorldSpace(at));
}

void CRavudOvudidiv::InitPost() {
    IRavudOvudidivSlot::InitPost();
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) text->setVisible(false);
    const auto box = [this](const char* name) { return m_Layout.box(name); };
    const auto betDigits = [this, &box](const char* sheet, const char* place) {
        const Rect area = box(place);
        CVMMoneyObject* number =
            AddNumber(*m_MachineLayer, sheet, {area.center().x, area.y + kDigitsRise}, kPanelText);
        number->SetFrameWithFile(m_Folder, sheet, sheet, CVMMoneyObject::kPlain, true);
        return number;
    };
    m_BetMoney = betDigits("bet_num", "lineBet");
    m_TotalBetMoney = betDigits("totalbet_num", "totalBet");
    m_FrontOverlay =
        m_MachineLayer->addAt(Sprite::create(Path("bg_front_01.png")), box("overlay").center(), kPanel);
    // The amounts of the pigs' pays are part of the front picture's panel, so the front overlay, the menu bar
    // and the bet's digits stand over them.
    m_AnyPaySprite =
        m_BgFront->addAt(Sprite::create(Path("Num_anypay_4.png")), OnFront(box("tier4Value").center()));
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
        const int pigs = kTiers.countOf(tier);
        const Rect area = box(format("tier%dValue", pigs).c_str());
        m_TierValueTexts[tier] =
            AddNumber(*m_BgFront, format("%djackpot_num", pigs), OnFront({area.center().x, area.y + 4}), 0);
    }
    // During a party the sign takes the 8-pig amount's place on its row.
    m_PartySign =
        m_BgFront->addAt(CObjectSlot::create(m_Folder, "jackpotparty"), OnFront(box("tier8Value").center()));
    m_PartySign->setAnchorPoint(kAnchorCenter);
    m_PartySign->setVisible(false);
    setIndividualReels();
    initDirections();
    UpdateBetLineCount();
    SetJackpotValue();
    hideWinCoin();
    PlayNormalBGM();
}

// Cell i of the grid, from the top left, is reel i.
void CRavudOvudidiv::setIndividualReels() {
    const std::vector<CSingleReelInfo> grid = slot::reelGrid(m_Layout, kStripLength);
    std::vector<CRavudOvudidivSingleReelInfo> infos;
    for (int cell = 0; cell < kCells; ++cell) {
        infos.push_back(grid[(m_Layout.rows - 1 - cell / kColumns) * kColumns + cell % kColumns]);
        // The grid's gap lies between the cells: within a cell the symbols scroll one cell's height apart.
        infos.back().m_IconGap = 0;
    }
    m_CellReels = m_IconLayer->addChild(CRavudOvudidivIndividualReels::create(*this, infos));
    UpdateReelArray();
    m_CellReels->initReels(m_PigList, false);
    m_Window = m_IndividualReelWindow;
}

void CRavudOvudidiv::UpdateBetLineCount() {
    IRavudOvudidivSlot::UpdateBetLineCount();
    if (m_BetMoney) m_BetMoney->MakeMoneySprite(m_LineBet);
    if (m_TotalBetMoney) m_TotalBetMoney->MakeMoneySprite(TotalBet());
}

void CRavudOvudidiv::OnUpdateBet() {
    IRavudOvudidivSlot::OnUpdateBet();
    PlaceJackpotHint();
}

void CRavudOvudidiv::setBetBtn(Object* item) {
    IRavudOvudidivSlot::setBetBtn(item);
    PlaceJackpotHint();
}

// Its plate stands over the grid's top row; the share keeps its place on the plate: at (198, 520), 305 left
// of the plate's middle, it would stand wholly off the plate's left end, on the top of the pigs' panel.
void CRavudOvudidiv::PlaceJackpotHint() {
    constexpr Vec2 kHintPlate{slot::kScreen.width / 2 + 23, 515};
    if (m_JackpotHint) m_JackpotHint->setPosition(kHintPlate);
}

// The strips of the mode, each placeholder showing the cell's pig: the one it holds, else the kind drawn for
// this spin, else, until that is drawn, the kind drawn for the spin before.
void CRavudOvudidiv::UpdateReelArray() {
    Cells pigs{};
    for (int cell = 0; cell < kCells; ++cell) {
        pigs[cell] = !m_SeedsDrawn          ? m_LastCellPigs[cell]
                     : m_PigList[cell] != 0 ? m_PigList[cell]
                                            : m_CellPigSeeds[cell];
    }
    const StripsFor wanted{.bonus = static_cast<bool>(m_FreeSpinMode), .pigs = pigs};
    if (m_StripsFor == wanted) return;
    m_StripsFor = wanted;
    StripTable strips = wanted.bonus ? kBonusStrips : kNormalStrips;
    for (int cell = 0; cell < kCells; ++cell) {
        for (int& code : strips[cell]) {
            if (code == Pig) code = pigs[cell];
        }
    }
    CopyReelArray(strips);
}

// The cells and the score come first in a frame, then the count-up and the steps, which look at what they
// did in it. Under a popup only the machine's own loop stands still: no spin starts, but the cells, the
// count-up and the steps go on.
void CRavudOvudidiv::OnEnterFrame() {
    if (!m_IsLogin) return;
    const bool popup = CheckPopupList();
    if (!popup) IRavudOvudidivSlot::OnEnterFrame();
    if (m_CellReels) m_CellReels->onEnterFrame();
    IncreaseMultiMoney();
    m_Directions.tick(popup && HoldsSteps());
    CheckJackpotParty();
}

// The steps run on under any popup but a big win's or a jackpot's, which credits the win by its own time and
// holds what follows until it closes.
bool CRavudOvudidiv::HoldsSteps() const {
    const PopupManager& popups = ui::popupManager();
    return popups.IsExistPopup(PopupKind::BigWin) || popups.IsExistPopup(PopupKind::JackPot);
}

// A tap spins again only once auto-play's delay has passed since the last stop.
bool CRavudOvudidiv::IsCanSpin() const {
    return !IsSuperFreeSpin() && slot::nowMs() - m_LastStopTime >= m_AutoDelay && !m_FreeSpinMode &&
           !m_IsSpecialMode && m_PendingPigMoney == 0 && !m_RespinPending && !m_BonusPending &&
           !m_BonusEndPending && m_Directions.current() < 0 && !IsWinCounting();
}

void CRavudOvudidiv::OnSpinClick() {
    if (m_SpinState == slot::SpinState::Spinning) {
        // Neither a respin, a spin of a free-spin event nor a spin that has shown a red pig or three yellow
        // pigs is hurried.
        const bool promises = m_RedAppearCount > 0 || m_YellowAppearCount >= 3;
        if (m_FreeSpinMode || m_IsSpecialMode || IsSuperFreeSpin() || promises || !m_CellReels->isSpinning())
            return;
        // The framework's tap, with its click, asks for the hurry; the cells then run in fast mode.
        IRavudOvudidivSlot::OnSpinClick();
        if (m_IsFastSpin) m_CellReels->setFastSpin();
        return;
    }
    if (!IsCanSpin()) return;
    IRavudOvudidivSlot::OnSpinClick();
}

// Bonus spins won and not yet counted in (until the opening shows them) count as spins left.
void CRavudOvudidiv::OnAutoPlayClick() {
    if (m_FreeSpinMode || m_PendingPigMoney > 0 || m_IsBigHitMission || m_IsJackpotWin ||
        m_FreeSpinLeft > 0 || m_BonusPending)
        return;
    IRavudOvudidivSlot::OnAutoPlayClick();
}

bool CRavudOvudidiv::IsCanAutoRun() {
    return IRavudOvudidivSlot::IsCanAutoRun() && m_Directions.current() < 0 && m_PendingPigMoney == 0 &&
           !m_RespinPending && !m_BonusPending && !m_BonusEndPending;
}

// While a respin, a won bonus, the pig money or a big win is under way the bet, the pay table and the top bar
// rest; the spin button stays live, and a tap on it is refused.
void CRavudOvudidiv::CheckButtonStatus() {
    IRavudOvudidivSlot::CheckButtonStatus();
    if (m_BonusTriggered || m_RespinPending || m_IsSpecialMode || m_PigMoneyQueued > 0 ||
        m_PendingPigMoney > 0 || m_IsBigHitMission || m_IsJackpotWin)
        EnableControls(false);
}

// A respin keeps every pig of the spin before it, bonus spins the ribbon pigs on the diagonal; the cells that
// hold one stand still.
bool CRavudOvudidiv::RunReel() {
    if (m_IsBigHitMission) return false;
    if (m_FreeSpinMode && !m_IsSpecialMode && m_FreeSpinLeft <= 0) return false;
    if (!IRavudOvudidivSlot::RunReel()) return false;
    ClearEffect();
    HideJackpotWinner();
    ClearBettingLine();
    ClearReel();
    ClearEffectForMemory();
    m_Directions.clear();
    m_CellStopped = {};
    m_IsJackpotWin = false;
    m_YellowAppearCount = m_RedAppearCount = 0;
    m_SeedsDrawn = false;
    m_Scored = false;
    m_WonTier = net::kNoJackpotTier;
    // The cells may move in this frame yet: their placeholders go back to the kinds drawn before at once.
    UpdateReelArray();
    InitRespin();
    InitBonusSpin();
    m_Held.clear();
    for (int cell = 0; cell < kCells; ++cell) {
        if (m_PigList[cell] != 0) m_Held.hold({cell, 0}, m_PigList[cell]);
    }
    PlayReelSpinSound(m_IsSpecialMode);
    if (m_FreeSpinMode) {
        if (!m_IsSpecialMode) --m_FreeSpinLeft;
        SetBonusSpinText(m_FreeSpinLeft);
    }
    for (int cell = 0; cell < kCells; ++cell) m_CellReels->SetRespinPig(cell, m_PigList[cell]);
    m_CellReels->RunReels();
    return true;
}

// Once a spin, by the first spinning cell ten steps into its scroll: until then the placeholders show the
// pigs of the spin before, and steering, which counts pigs of any kind, judges them. The strips are refilled
// before the draw counts, so the drawn kinds come in with the next frame's refill.
void CRavudOvudidiv::InitRandomPigSeed() {
    if (m_SeedsDrawn) return;
    for (int cell = 0; cell < kCells; ++cell)
        m_CellPigSeeds[cell] = m_PigSeedTable[core::random().mixedBelow(m_PigSeedTable.size())];
    UpdateReelArray();
    m_LastCellPigs = m_CellPigSeeds;
    m_SeedsDrawn = true;
}

void CRavudOvudidiv::StoppedSpinAt(int cell) {
    ++m_CellStopped[cell];
    CheckScatterApper(cell);
    if (m_Scored || std::ranges::any_of(m_CellStopped, [](int stops) { return stops == 0; })) return;
    m_Scored = true;
    m_IsFastSpin = false;
    m_LastStopTime = slot::nowMs();
    CalculateScore();
}

// A pig greets its landing, in free spins only the plain and the red ones; on the last two cells only when
// enough pigs have landed before.
void CRavudOvudidiv::CheckScatterApper(int cell) {
    if (m_PigList[cell] != 0) return;
    int pigs = 0;
    m_RedAppearCount = m_YellowAppearCount = 0;
    for (int before = 0; before <= cell; ++before) {
        const int code = m_IndividualReelWindow[before][0];
        pigs += isPig(code);
        m_RedAppearCount += code == RedPig;
        m_YellowAppearCount += isScatter(code);
    }
    const int code = m_IndividualReelWindow[cell][0];
    bool greets = code == RedPig;
    if (m_FreeSpinMode) {
        greets = greets || code == Pig;
    } else if (code == Pig || code == YellowPig) {
        greets = cell <= 6 || (cell == 7 && pigs >= 2) || (cell == 8 && pigs >= 3);
    }
    if (greets) DisplayPigAppearEffect(cell, code);
}

void CRavudOvudidiv::DrawBettingLine(int line) {
    showLine(line);
    showLineNumber(line);
}

void CRavudOvudidiv::ClearBettingLine() {
    hideAllLineNumber();
    hideAllWinLines();
}

bool CRavudOvudidiv::IsAtRest() const {
    return IRavudOvudidivSlot::IsAtRest() && IsCanSpin() && m_PendingPigMoney == 0 && !m_RespinPending &&
           !m_BonusPending && !m_BonusEndPending && !m_IsSpecialMode;
}

std::string CRavudOvudidiv::CurrentFeature() const {
    if (m_FreeSpinMode) return m_IsSpecialMode ? "bonus_respin" : "bonus_spins";
    if (m_IsSpecialMode) return "respin";
    if (m_Directions.current() >= kBonusStart && m_Directions.current() <= kBonusRun) return "bonus_spins";
    return IRavudOvudidivSlot::CurrentFeature();
}

}  // namespace ravudovudidiv
