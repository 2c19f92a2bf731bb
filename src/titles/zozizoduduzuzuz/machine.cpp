#include "titles/zozizoduduzuzuz/machine.h"

#include "core/notification_center.h"
#include "engine/log.h"

namespace zozizoduduzuzuz {

using namespace engine;

namespace {

using enum slot::IconKind;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_cheese_jackpot"},
    {Scatter, "icon_cheese_scatter"},
    {SmartMouse, "icon_cheese_mouse_smart_01"},
    {GirlMouse, "icon_cheese_mouse_girl_01"},
    {FatMouse, "icon_cheese_mouse_fat_01"},
    {Broom, "icon_cheese_broom", Ccbi2},
    {Bucket, "icon_cheese_bucket", Ccbi2},
    {Vase, "icon_cheese_vase", Ccbi2},
    {Fishbowl, "icon_cheese_fishbowl", Ccbi2},
    {Sandwich, "icon_cheese_sandwich", Ccbi2},
    {Pie, "icon_cheese_pie", Ccbi2},
    {Filler, "icon_cheese_scatter"},
    {Filler2, "icon_cheese_scatter"},
    {FallingTrap, "icon_cheese_bonuswild_increment_00"},
    {SpareTrap, "icon_cheese_bonuswild_increment_01"},
    {ThrownTrap, "icon_cheese_bonuswild_increment2"},
    {Wild, "icon_cheese_wild"},
    {Trap, "icon_cheese_bonuswild_hit"},
    {TrapX2, "icon_cheese_bonuswild_hit"},
    {TrapX4, "icon_cheese_bonuswild_hit"},
    {SmartFamily, "icon_cheese_mouse_smart_01"},
    {SmartX2, "icon_cheese_mouse_smart_02_01"},
    {SmartX4, "icon_cheese_mouse_smart_02_01"},
    {GirlFamily, "icon_cheese_mouse_girl_01"},
    {GirlX2, "icon_cheese_mouse_girl_02_01"},
    {GirlX4, "icon_cheese_mouse_girl_02_01"},
    {FatFamily, "icon_cheese_mouse_fat_01"},
    {FatX2, "icon_cheese_mouse_fat_02_01"},
    {FatX4, "icon_cheese_mouse_fat_02_01"},
};

constexpr slot::MachineData kMachine = CSlotBaseBonusLayer::withFamily({
    .strips = kNormalSample,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines40,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .bonusSpins = kFreeSpins,
    .style =
        {.lineColor1 = {255, 210, 0, 204},
         .lineColor2 = {255, 255, 255, 204},
         .lineDepth = CSlotBaseBonusLayer::kRaisedLayer,
         .betList = {.textOffset = {0, -24}, .spacing = 7, .normalColor = {224, 225, 158}, .fontSize = 23},
         .betButton = false},  // the bet is changed through the bet area alone
    // Each mouse's picture pops, then the counter pumps; the lines through it are red and white.
    // The hand-over after the credit, the bonus's way in, its free spins' start and its way out are timed
    // steps of their own: a popup does not hold them.
    .layerShow =
        {.multiplierLineColors = std::array{Color4{255, 0, 0, 255}, Color4{255, 255, 255, 255}},
         .underPopup = {.handOver = true, .leavingBonus = true, .enteringBonus = true, .freeSpinsWay = true},
         .pump = {.afterPop = 0.15f}},
});

constexpr int kBonusInDepth = 7;
constexpr Vec2 kBonusInShift{-2, 76 - 320};
constexpr Vec2 kCongratulationsShift{-2, 0};  // from the screen's centre, as the intro stands
constexpr Vec2 kBonusInRoot{-2, 236.7f};
constexpr float kBonusInLinger = 1.5f;

// Each line runs through its rows at these points, from just inside the window's left edge to just inside its
// right one.
constexpr auto kLinePoints = slot::pointedPaths(slot::kLines40, {110, 185, 340, 485, 630, 775, 850},
                                                std::array<float, kRows>{130, 250, 365, 485});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 5,
        // The trap wild's numbers are the wild's.
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, 11, SmartMouse)},
        .columns = {{1, {1, 2, 2}, 1, 20}, {3, slot::numbers(3, 5), 2, 22}, {4, slot::numbers(6, 11), 2, 19}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 57,
        .create = slot::sceneOf<CZozizoDuDuzUzuz>,
        .machine = kMachine,
        .preload = {"paytablepage.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

CZozizoDuDuzUzuz::~CZozizoDuDuzUzuz() { logInfo("~CZozizoDuDuzUzuz()"); }

void CZozizoDuDuzUzuz::InitPost() {
    CSlotBaseBonusLayer::InitPost();
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) text->SetFontSize(23);
    m_LineBetText->SetColor({225, 225, 225});
    for (CVMText* text : {m_JackpotText, m_TotalBetText}) text->SetColor(kWhite);
    m_BonusIn = m_MachineLayer->addAt(CZozizoDuDuzUzuzBonusIn::create(Path("bonus/")),
                                      slot::kScreen.center() + kBonusInShift, kBonusInDepth);
    Observe(CZozizoDuDuzUzuzBonusIn::kDoneNotice, [this] { OnBonusInDone(); });
    // Over the intro at their depth, as the shade lies under both.
    m_Congratulations->setZOrder(kBonusInDepth);
    m_Congratulations->setPosition(slot::kScreen.center() + kCongratulationsShift);
}

void CZozizoDuDuzUzuz::makeWinLineDrawer() {
    CSlotBaseBonusLayer::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

// The strips of a spin follow its mode, its stacked mouse and its doubled mice; at rest a sample stays shown.
void CZozizoDuDuzUzuz::UpdateReelArray() {
    if (m_SpinState != slot::SpinState::Spinning) return;
    CopyReelArray(spinStrips(m_FreeSpinMode ? kBonusStrips : kNormalStrips, m_StackedSymbol, m_DoubleMarks));
}

bool CZozizoDuDuzUzuz::RunReel() {
    if (!CSlotBaseBonusLayer::RunReel()) return false;
    if (!m_IsSpecialMode) DrawDoubledMice();
    const slot::StackTable& table = m_FreeSpinMode ? kStackedTableInBonus : kStackedTable;
    m_StackedSymbol = slot::stackedFor(table, CMiscFunc::SafeRandom());
    UpdateReelArray();
    return true;
}

// Drawn over the strips as they stood with the last spin's stacked mouse, so that a block can be doubled only
// from the second spin on.
void CZozizoDuDuzUzuz::DrawDoubledMice() {
    const ReelStrips strips =
        slot::withStacked(m_FreeSpinMode ? kBonusStrips : kNormalStrips, Stacked, m_StackedSymbol);
    const int percent = m_FreeSpinMode ? kDoubledPercentInBonus : kDoubledPercent;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int k = 0; k < kStripLength; ++k) {
            m_DoubleMarks[reel][k] = isMouse(strips[reel][k]) && CMiscFunc::SafeRandom() % 100 < percent;
        }
    }
}

std::string CZozizoDuDuzUzuz::MultiplierPicture(int symbol) const {
    switch (symbol) {
        case SmartX2: return "icon_cheese_mouse_smart_02_02";
        case GirlX2: return "icon_cheese_mouse_girl_02_02";
        case FatX2: return "icon_cheese_mouse_fat_02_02";
        default: return {};
    }
}

// The bonus intro

void CZozizoDuDuzUzuz::showBonusIntro() {
    m_BonusIn->setVisible(true);
    m_BonusIn->play();
}

void CZozizoDuDuzUzuz::hideBonusIntro() { m_BonusIn->onDelayExit(); }

Ref<CZozizoDuDuzUzuzBonusIn> CZozizoDuDuzUzuzBonusIn::create(std::string folder) {
    auto intro = make<CZozizoDuDuzUzuzBonusIn>(std::move(folder));
    intro->init();
    return intro;
}

CZozizoDuDuzUzuzBonusIn::~CZozizoDuDuzUzuzBonusIn() { logInfo("~CZozizoDuDuzUzuzBonusIn()"); }

void CZozizoDuDuzUzuzBonusIn::play() {
    removeAllChildren();
    auto* root =
        addAt(slot::loadAnimation("bonus_in.ccbi", m_Folder, slot::kAnimationResolution), kBonusInRoot);
    root->setAnchorPoint({0.5f, 0.5f});
    root->play();
}

void CZozizoDuDuzUzuzBonusIn::onEndPlay() {
    scheduleOnce(&CZozizoDuDuzUzuzBonusIn::onDelayExit, kBonusInLinger);
}

void CZozizoDuDuzUzuzBonusIn::onDelayExit() {
    removeAllChildren();
    unscheduleAll();
    setVisible(false);
    core::post(kDoneNotice);
}

}  // namespace zozizoduduzuzuz
