#include "titles/zodedozavovavad/machine.h"

#include "engine/log.h"

namespace zodedozavovavad {

using namespace engine;
using slot::IconKind;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_zodedozavovavad_jackpot"},
    {Scatter, "icon_zodedozavovavad_scatter"},
    {Seal, "middle_01", IconKind::Ccbi2},
    {Bear, "middle_02", IconKind::Ccbi2},
    {Walrus, "middle_03", IconKind::Ccbi2},
    {Owl, "middle_04", IconKind::Ccbi2},
    {LowA, "low_a", IconKind::Ccbi2},
    {LowK, "low_k", IconKind::Ccbi2},
    {LowQ, "low_q", IconKind::Ccbi2},
    {LowJ, "low_j", IconKind::Ccbi2},
    {FishWild, "icon_zodedozavovavad_fishwild"},
    {Penguin, "icon_zodedozavovavad_penguinwild", IconKind::Single},
    {ExpandedPenguin, "wild", IconKind::Ccbi2Sprite, "penguinwild_x1_hit"},
    {PenguinX2, "wildx2", IconKind::Ccbi2Sprite, "penguinwild_x2_hit"},
    {PenguinX3, "wildx3", IconKind::Ccbi2Sprite, "penguinwild_x3_hit"},
    {PenguinX4, "wildx4", IconKind::Ccbi2Sprite, "penguinwild_x4_hit"},
    {PenguinX5, "wildx5", IconKind::Ccbi2Sprite, "penguinwild_x5_hit"},
};

constexpr int kAutoDelayMs = 500;

constexpr slot::MachineData kMachine{
    .strips = kDisplayStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = kLines,
    .lineRules = slot::byLists(kLineRules, CZodedOzavovavad::checkInWildSymbolList,
                               CZodedOzavovavad::checkInNoPaySymbolList),
    .moduli = kModuli,
    .scatterThreshold = kTriggeringScatters,
    .motion = {.speedDivisor = 3, .waitsForBounce = true, .landingLag = 5},
    .autoDelay = kAutoDelayMs,
    .canFastSpin = true,
    .style = {.lineColor1 = {120, 220, 255, 220},
              .lineColor2 = {255, 255, 255, 220},
              .betList = {.normalColor = {214, 240, 255}, .fontSize = 23},
              .betButton = false},
};

// The console's digits stand in the middle of their boxes, clear of either end.
constexpr float kConsoleDigitsRise = 4;
constexpr float kConsoleDigitsMargin = 6;
constexpr int kConsoleDepth = 7;
constexpr int kWonLineDepth = 5;
// In the back of the cabinet, under the reels' clip.
constexpr int kReelBgDepth = 3;
// The frame sits a point lower than its place; the back and the console keep theirs.
constexpr float kFrameDrop = -1;
constexpr float kFishingScale = 2;  // a fishing penguin's picture, drawn over its whole reel
// Beside the free-spin counter, with the console's digits.
constexpr int kAllWinsDepth = 7;

}  // namespace

const slot::Title& title() {
    // Numbers 2 and 3 are the wilds, priced as runs of jackpot symbols; 4 to 11 the symbols 3 to 10.
    static const slot::PayPages kPayPages{
        .count = 5,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, Jackpot),
                  slot::priced(4, 11, Seal)},
        .columns = {{1, {1, 2, 2}, 1, 18}, {4, slot::numbers(4, 11), 2, 21}},
        .color = {39, 41, 106},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 82,
        .create = slot::sceneOf<CZodedOzavovavad>,
        .machine = kMachine,
        .preload = {"bg_paytable.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

Ref<CZodedOzavovavad> CZodedOzavovavad::create(const slot::Title& own) {
    return slot::opened<CZodedOzavovavad>(own);
}

CZodedOzavovavad::~CZodedOzavovavad() {
    logInfo("~CZodedOzavovavad()");
    removeBonusIceFishingGame();
}

void CZodedOzavovavad::InitVal() {
    CSlotBaseExt40::InitVal();
    // The won lines stand over the reels and the penguins, beneath the console's digits and the effects
    // that play over a win.
    m_WinLineDepth = kWonLineDepth;
    m_WindowCopy = slot::Window(kReels, kRows);
}

void CZodedOzavovavad::InitPost() {
    CSlotBaseExt40::InitPost();
    m_BgFront->setPositionY(m_BgFront->position().y + kFrameDrop);
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) {
        text->SetFontSize(20);
        text->SetColor(kWhite);
        text->setVisible(false);
    }
    const auto inBox = [&](const char* sheet, const char* box) {
        const Rect place = m_Layout.box(box);
        return AddNumber(*m_MachineLayer, sheet, {place.center().x, place.y + kConsoleDigitsRise},
                         kConsoleDepth);
    };
    m_LineBetLabel = inBox("bet_num", "lineBet");
    m_JackpotLabel = inBox("jackpot_num", "jackpot");
    m_TotalBetLabel = inBox("totalbet_num", "totalBet");
    // The bets in thousands and millions, as 20K and 40M.
    for (auto [label, sheet] :
         {std::pair{m_LineBetLabel, "bet_num"}, std::pair{m_TotalBetLabel, "totalbet_num"}})
        label->SetFrameWithFile(Path(std::string(sheet) + ".plist"), sheet, CVMMoneyObject::kSheetWithoutSign,
                                true);
    UpdateBetLineCount();
    SetJackpotValue();
    // Over the reels, in the back of the cabinet with them: the frame stands over both.
    m_PenguinLayer = m_BgBack->addAt(Node::create(), m_ReelClip->position(), kPenguinLayerDepth);
    for (int r = 0; r < kReels; ++r) {
        m_ScatterEffects[r] =
            m_IconLayer2->addChild(CSlotIconCcbi2::create(m_Folder, "scatter_02", Scatter, m_Layout.cell));
        m_ScatterEffects[r]->setVisible(false);
        m_FishingIcons[r] = m_PenguinLayer->addChild(
            CSlotIcon::create(m_Folder, "icon_zodedozavovavad_allwins1_fishing", 301));
        m_FishingIcons[r]->setScale(kFishingScale);
        m_FishingIcons[r]->setVisible(false);
    }
    for (int n = 2; n <= kReels; ++n) {
        m_MultiFishing[n] = m_PenguinLayer->addChild(
            CSlotIcon::create(m_Folder, format("icon_zodedozavovavad_allwins%d_fishing", n), 300 + n));
        m_MultiFishing[n]->setScale(kFishingScale);
        m_MultiFishing[n]->setVisible(false);
        m_PumpingIcons[n] = m_PenguinLayer->addChild(
            CSlotIconCcbi2::create(m_Folder, format("penguinwild_x%d_pumping", n), 100 + n, m_Layout.cell));
        m_PumpingIcons[n]->setVisible(false);
    }
    m_ReelBg = m_BgBack->addAt(Sprite::create(Path("bg_reel.png")), {}, kReelBgDepth);
    m_ReelBg->setAnchorPoint({0, 0});
    // On the frame, right of the title's name.
    const Vec2 allWins{m_Layout.window.maxX() - 110, m_Layout.window.maxY() + 22};
    m_AllWinsImage =
        m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_allwins_num_x.png")), allWins, kAllWinsDepth);
    m_AllWinsNumber =
        AddNumber(*m_MachineLayer, "bonus/bonus_allwins_num", allWins + Vec2{58, -15}, kAllWinsDepth);
    m_AllWinsNumber->MakeMoneySprite(kFirstTriggerAllWins);
    m_AllWinsImage->setVisible(false);
    m_AllWinsNumber->setVisible(false);
    Observe(CZodedOzavovavadIceFishing::kFinished,
            [this](Object* object) { OnFinishIceFishingGame(object); });
    Observe(CZodedOzavovavadIceFishing::kAutoSelectChanged,
            [this](Object* object) { OnChangeAutoSelectMode(object); });
    PlayBackgroundMusic("BGM_reel_spin.mp3");
}

CSlotIconCcbi2* CZodedOzavovavad::AddAnimation(const std::string& folder, const std::string& name, Vec2 at,
                                               int z, int id) {
    auto* icon = m_MachineLayer->addAt(CSlotIconCcbi2::create(folder, name, id, m_Layout.cell), at, z);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setVisible(false);
    return icon;
}

void CZodedOzavovavad::UpdateReelArray() {
    if (m_Phase != Phase::Base && m_Phase != Phase::Bonus) return;
    // Asked every frame: the strips are built again only when what they depend on has changed.
    const LoadedStrips wanted{m_Phase == Phase::Bonus, m_PenguinFlags};
    if (m_LoadedStrips == wanted) return;
    m_LoadedStrips = wanted;
    m_SpinTable = spinStrips(wanted.bonus, wanted.penguins);
    CopyReelArray(m_SpinTable);
}

void CZodedOzavovavad::UpdateBetLineCount() {
    CSlotBaseExt40::UpdateBetLineCount();
    ShowConsoleAmount(m_LineBetLabel, "lineBet", m_LineBet);
    ShowConsoleAmount(m_TotalBetLabel, "totalBet", m_LineCount * m_LineBet);
}

int CZodedOzavovavad::SetJackpotValue() {
    const int fifths = CSlotBaseExt40::SetJackpotValue();
    ShowConsoleAmount(m_JackpotLabel, "jackpot", m_JackpotWinnable);
    return fifths;
}

// Drawn smaller where it would reach the ends of its box.
void CZodedOzavovavad::ShowConsoleAmount(CVMMoneyObject* label, const char* box, Money amount) {
    if (!label) return;
    label->MakeMoneySprite(amount);
    const float room = m_Layout.box(box).width - 2 * kConsoleDigitsMargin;
    const float width = static_cast<float>(label->rowWidth());
    label->setScaleWithAlign(width > room ? room / width : 1);
}

// Not while the last win is still being counted in.
void CZodedOzavovavad::OnSpinClick() {
    if (IsWinCounting() || m_IsAllWinsCounting) return;
    CSlotBaseExt40::OnSpinClick();
}

bool CZodedOzavovavad::RunReel() {
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0) return false;
    if (!CSlotBaseExt40::RunReel()) return false;
    clean_DisplayReel2();
    clean_DirectedReelLayer();
    for (bool& penguin : m_PenguinFlags) penguin = CMiscFunc::SafeRandom() % 100 < 50;
    UpdateReelArray();
    m_HitList.clear();
    allIconBright();
    if (m_FreeSpinMode) {
        // Counted in a granted event as well: a bonus won there would otherwise never end.
        m_FreeSpinLeft = std::max(m_FreeSpinLeft - 1, 0);
        showBonusSpinLeft();
        showBonusAllWins();
    }
    return true;
}

void CZodedOzavovavad::SetReelStatusArray(int reel) {
    if (ArmBounce(reel)) PlayInstanceSound("snd_reel_stop.mp3");
}

void CZodedOzavovavad::OnEnterFrame() {
    if (m_IsFrozen) return;
    CSlotBaseExt40::OnEnterFrame();
    onAllWinCoinEnterFrame();
}

// The line pays of m_Window, times the spin's multiplier once the lines are done.
Money CZodedOzavovavad::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = PayLines(machine().lineRules, Pays{}, checkOnly);
    // The steering asks only whether a line pays: the first that does answers.
    if (checkOnly) {
        const auto paying = std::ranges::find_if(wins, [](const slot::LineWin& win) { return win.pay > 0; });
        return paying == wins.end() ? 0 : paying->pay * m_LineBet;
    }
    const slot::AllWins all{.lines = wins.total() * m_LineBet, .multiplier = m_TotalMultiplier};
    m_BaseSum = all.lines;
    m_MultiplierExtra = all.extra();
    return all.total();
}

void CZodedOzavovavad::OnJackPotClose() {
    CSlotBaseExt40::OnJackPotClose();
    SetJackpotValue();
}

std::optional<Vec2> CZodedOzavovavad::FeatureTap() const {
    if (!m_IceFishing || !m_IsWaitingForFishing) return std::nullopt;
    return m_IceFishing->OpenHole();
}

std::string CZodedOzavovavad::CurrentFeature() const {
    if (m_IceFishing && m_IsWaitingForFishing) return "ice_fishing";
    if (m_FreeSpinMode || m_Phase == Phase::Bonus || m_Phase == Phase::Closing) return "bonus_spins";
    return CSlotBaseExt40::CurrentFeature();
}

std::string CZodedOzavovavad::ShownFeature() const {
    return m_IceFishing && m_IceFishing->isVisible() ? "ice_fishing" : CurrentFeature();
}

void CZodedOzavovavad::setBackgrounds(bool bonus) {
    m_SpinButton->setVisible(!bonus);
    m_AutoButton->setVisible(!bonus);
    m_BgFront->setImage(Path(bonus ? "bg_front_bonus.png" : "bg_front.png"));
    m_BgBack->setImage(Path("bg_back.png"));
    m_BgMenu->setImage(Path(bonus ? "bg_menu_bonus.png" : "bg_menu.png"));
}

void CZodedOzavovavad::ShowTexts(bool show) {
    if (!show) ClearBettingLine();
    for (CVMMoneyObject* label : {m_JackpotLabel, m_LineBetLabel, m_TotalBetLabel}) label->setVisible(show);
    m_BetTouchArea->setVisible(show);
}

void CZodedOzavovavad::ShowReels(bool show) {
    m_IconLayer->setVisible(show);
    m_PenguinLayer->setVisible(show);
}

void CZodedOzavovavad::showReelBG() {
    m_ReelBg->setVisible(true);
    m_BgFront->setVisible(true);
    m_BgMenu->setVisible(true);
    unHideUI();
}

// The display strips at stop 0, as the machine opens and around the bonus.
void CZodedOzavovavad::displaySampleReel() {
    CopyReelArray(kDisplayStrips);
    m_LoadedStrips.reset();
    m_ReelPos = {};
    m_HitList.clear();
    RedisplayReel();
}

}  // namespace zodedozavovavad
