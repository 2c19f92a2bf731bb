// The ladder game: six trunks with branches between them and a row of prizes on each level, which the golden
// pot climbs from the trunk that was picked.
#include "core/misc_func.h"
#include "core/notification_center.h"
#include "engine/log.h"
#include "engine/notifications.h"
#include "engine/texture.h"
#include "slot/utils.h"
#include "titles/vezizedud/machine.h"

namespace vezizedud {

using namespace engine;

namespace {

constexpr std::array<const char*, kLadderPrizes> kItemColors{"green", "red", "yellow"};
constexpr int kStepsPerClover = 35;
// The ladder scrolls while the pot climbs between these heights (a hop scrolls nothing), so that the pot
// stands low enough in the window for the next level's prizes to show whole above it when it takes one.
constexpr float kScrollFrom = 28;
constexpr float kScrollTo = 638;
constexpr float kBackBelow = 70;
// Branches on these rows, just above the lowest, show only once the pot is chosen.
constexpr int kHiddenRowsFrom = 15;
constexpr int kHiddenRowsTo = 16;
// From the pick to the pot's climbing picture of the level that it is on.
constexpr float kPickToMovePicture = 5;
constexpr float kTakeDelay = 0.3f;
// After a prize: the small coins, and the pot growing into the next level's.
constexpr float kBeforeMiniCoin = 0.55f;
constexpr float kMiniCoinSeconds = 1;
constexpr float kBeforeHop = 0.2f;
constexpr float kHopSeconds = 0.5f;
constexpr float kBeforeGrow = 1.2f;
constexpr float kBeforeNextPot = 2.2f;
// At the top: the pot moves to the middle, then shows its coins.
constexpr float kToCentre = 0.7f;
constexpr float kBeforeCentrePot = 0.2f;
constexpr float kBeforeCoin = 0.3f;
constexpr float kCoinSeconds = 1.5f;
constexpr Vec2 kFinishPoint{356, 600};

int drawRandom() { return CMiscFunc::SafeRandom(); }

// A pot's clip is as big as it is drawn: it grows with each level, and is bigger still in the middle at the
// top.
Size potBox(const std::string& name) {
    if (name == "golenpot_center") return {110, 110};
    if (name == "golenpot_move_center") return {100, 100};
    const int level = name.back() - '0';
    const float side = 48 + 12 * std::clamp(level, 1, kLadderPrizes);
    return {side, side};
}

}  // namespace

// A prize

Ref<CLadderGameItem> CLadderGameItem::create(std::string folder) {
    return make<CLadderGameItem>(std::move(folder));
}

CLadderGameItem::~CLadderGameItem() = default;

void CLadderGameItem::setItem(int level, Money amount) {
    m_Level = level;
    m_Amount = amount;
    if (level < 0 || level >= kLadderPrizes) return;
    const std::string color = kItemColors[level];
    m_Color = addChild(Sprite::create(m_Folder + "/" + color + "_color.png"));
    m_Gray = addChild(Sprite::create(m_Folder + "/" + color + "_gray.png"));
    const float below = -m_Color->contentSize().height / 2 - 1;
    const auto counter = [&](const char* digits) {
        CVMMoneyObject* money = addAt(CVMMoneyObject::create(), {10, below});
        money->SetFrameWithFile(m_Folder, digits, digits, CVMMoneyObject::kPlain, true);
        money->MakeMoneySprite(amount);
        money->setVisible(false);
        return money;
    };
    m_Counter = counter("num_payout_bonuspot");
    m_GrayCounter = counter("num_payout_bonuspot_gray");
    setEnable(true);
}

void CLadderGameItem::setEnable(bool enabled) {
    if (!m_Color) return;
    m_Color->setVisible(enabled);
    m_Counter->setVisible(enabled);
    m_Gray->setVisible(!enabled);
    m_GrayCounter->setVisible(!enabled);
}

void CLadderGameItem::Dispose() {
    removeAllChildren();
    m_Color = m_Gray = nullptr;
    m_Counter = m_GrayCounter = nullptr;
}

// The ladder

Ref<CLadderGame> CLadderGame::create(std::string titleFolder) {
    return make<CLadderGame>(std::move(titleFolder));
}

CLadderGame::~CLadderGame() { Dispose(); }

void CLadderGame::initValue() {
    m_Level = 0;
    m_TakenColumns = {};
    m_IsItemsDrawn = false;
    m_IsPaused = false;
    m_IsMoving = false;
    m_IsFinished = false;
    m_IsFinishShown = false;
    m_Dx = 0;
    m_Dy = 1;
}

void CLadderGame::initLayer() {
    // Reaching below the board's foot fills the window under the pots until the board scrolls.
    Sprite* back = addChild(Sprite::create(m_BonusFolder + "/bonus_game_bg.png"));
    back->setAnchorPoint({0, 0});
    back->setPosition({0, -kBackBelow});
    m_LadderNode = addChild(Node::create());
    m_TraceLayer = addAt(Node::create(), kAreaOrigin);
    m_BackLayer = addAt(Node::create(), kAreaOrigin);
    m_ItemLayer = addAt(Node::create(), kAreaOrigin);
    m_PotLayer = addAt(Node::create(), kAreaOrigin);
    m_MoveNode = addChild(Node::create());
    goldenPotClipChange("golenpot_move_01", "golenpot_move_back_01");
    m_Pot->setVisible(false);
    m_Back->setVisible(false);
}

void CLadderGame::makeLadder() { makeBranchRoad(); }

void CLadderGame::makeBranchRoad() {
    m_Grid.make(drawRandom);
    m_Branches = m_Grid.cells;
}

void CLadderGame::attachItems(const std::array<std::array<int, 6>, kLadderPrizes>& prizes) {
    for (int level = 0; level < kLadderPrizes; ++level) mixItemPosition(prizes[level], level);
}

void CLadderGame::mixItemPosition(const std::array<int, 6>& prizes, int level) {
    m_Prizes[level] = vezizedud::mixItemPosition(prizes, drawRandom);
}

void CLadderGame::makeItemPoint() {
    m_ItemPoints = {};
    for (const int row : LadderGrid::kItemRows) {
        for (int column = 0; column < LadderGrid::kColumns; ++column) m_ItemPoints[column][row] = true;
    }
}

void CLadderGame::removeItems() {
    for (auto& level : m_Items) {
        for (CLadderGameItem*& item : level) {
            if (!item) continue;
            item->Dispose();
            item->removeFromParent();
            item = nullptr;
        }
    }
    CVezizEdud::removeCache(m_BonusFolder, {"num_payout_bonuspot", "num_payout_bonuspot_gray"});
    TextureCache::instance().purge();
}

void CLadderGame::drawItems() {
    removeItems();
    makeItemPoint();
    for (int level = 0; level < kLadderPrizes; ++level) drawLevelItems(level);
    m_IsItemsDrawn = true;
}

void CLadderGame::drawLevelItems(int level) {
    const float y = -kRowPitch * LadderGrid::kItemRows[level] + kTopY + 21;
    for (int column = 0; column < LadderGrid::kColumns; ++column) {
        const Ref<CLadderGameItem> item = CLadderGameItem::create(m_BonusFolder);
        item->setItem(level, m_Prizes[level][column] * m_UnitBet);
        item->m_Column = column;
        m_Items[level][column] = m_ItemLayer->addAt(item, {kTrunkPitch * column + kTrunkX, y});
    }
}

void CLadderGame::drawTrunkRoad() {
    for (int column = 0; column < LadderGrid::kColumns; ++column) {
        Sprite* trunk = m_LadderNode->addAt(Sprite::create(m_BonusFolder + "/ladder_01.png"),
                                            {kTrunkPitch * column + kTrunkX, 0});
        trunk->setAnchorPoint({0.5f, 0});
    }
}

void CLadderGame::drawBranchRoad() {
    m_HiddenBranches.clear();
    for (int column = 0; column < LadderGrid::kColumns; ++column) {
        for (int row = 0; row < LadderGrid::kGridRows; ++row) {
            if (m_Branches[column][row] != 1) continue;
            Sprite* branch =
                m_LadderNode->addAt(Sprite::create(m_BonusFolder + "/ladder_02.png"),
                                    {kTrunkPitch * column + kTrunkX - 12, kTopY - kRowPitch * row});
            branch->setAnchorPoint({0, 0.5f});
            if (row >= kHiddenRowsFrom && row <= kHiddenRowsTo) {
                branch->setVisible(false);
                m_HiddenBranches.push_back(branch);
            }
        }
    }
}

void CLadderGame::drawLadder() {
    drawTrunkRoad();
    drawBranchRoad();
    m_LadderNode->setPosition(kAreaOrigin);
}

void CLadderGame::initTestClip() {
    m_Pot->setVisible(false);
    if (m_Back) m_Back->setVisible(false);
}

void CLadderGame::showBranchRoad() {
    for (Sprite* branch : m_HiddenBranches) branch->setVisible(true);
}

std::array<int, kLadderPrizes> CLadderGame::prizesFrom(int column) const {
    const std::array<int, kLadderPrizes> taken = m_Grid.climb(column);
    std::array<int, kLadderPrizes> prizes{};
    for (int level = 0; level < kLadderPrizes; ++level) prizes[level] = m_Prizes[level][taken[level]];
    return prizes;
}

void CLadderGame::selectTrunk(int column) {
    m_X = kTrunkPitch * column + kTrunkX;
    m_Y = -kRowPitch;
    m_Pot->setPosition({m_X, m_Y});
    if (m_Back) m_Back->setPosition({m_X, m_Y});
    runAction(sequence(delay(kPickToMovePicture), call([this] { goldenPotMoveEffect(); })));
}

void CLadderGame::goldenPotClipChange(const std::string& name, const std::string& back) {
    const bool visible = m_Pot && m_Pot->isVisible();
    const Vec2 at = m_Pot ? m_Pot->position() : Vec2{m_X, m_Y};
    if (m_Pot) m_Pot->removeFromParent();
    if (m_Back) m_Back->removeFromParent();
    // The clips stand centred on the pot's point, which climbs along the trunks.
    m_Pot = m_PotLayer->addAt(CSlotIconCcbi2::create(m_Folder, name, 0, potBox(name)), at);
    m_Pot->setAnchorPoint({0.5f, 0.5f});
    m_Pot->setVisible(visible);
    m_Pot->StartAnimation();
    m_PotClip = name;
    m_BackClip = back;
    m_Back = nullptr;
    if (back.empty()) return;
    m_Back = m_BackLayer->addAt(CSlotIconCcbi2::create(m_Folder, back, 0, potBox(back)), at);
    m_Back->setAnchorPoint({0.5f, 0.5f});
    m_Back->setVisible(visible);
    m_Back->StartAnimation();
}

void CLadderGame::goldenPotMoveEffect() {
    const int level = std::min(m_Level + 1, kLadderPrizes);
    goldenPotClipChange(format("golenpot_move_0%d", level), format("golenpot_move_back_0%d", level));
}

// Coins bursting from the pot, on it so that they go where it goes, its hop too.
CSlotIcon* CLadderGame::addPotCoin(const char* name, Vec2 offset) {
    const Ref<CSlotIcon> coins = CSlotIcon::create(m_BonusFolder, name, 0);
    coins->setAnchorPoint({0.5f, 0.5f});
    const Size pot = m_Pot->contentSize();
    CSlotIcon* shown = m_Pot->addAt(coins, Vec2{pot.width / 2, pot.height / 2} + offset);
    shown->StartAnimationOnce();
    return shown;
}

void CLadderGame::showGoldenPotMiniCoin() {
    CSlotIcon* coins = addPotCoin("eff_minicoin", {0, 20});
    coins->runAction(sequence(delay(kMiniCoinSeconds), call([this, coins] { hideGoldenPotCoin(coins); })));
}

void CLadderGame::hideGoldenPotCoin(CSlotIcon* coins) { coins->removeFromParent(); }

void CLadderGame::showGoldenPotCoin() {
    CSlotIcon* coins = addPotCoin("eff_coin", {0, 10});
    coins->runAction(sequence(delay(kCoinSeconds), call([coins] { coins->removeFromParent(); })));
}

void CLadderGame::startMove() {
    goldenPotMoveEffect();
    m_TraceCount = 0;
    m_TraceLayer->removeAllChildren();
    m_Dx = 0;
    m_Dy = 1;
    m_IsMoving = true;
    resumeMove();
    m_Pot->setVisible(true);
    m_Back->setVisible(true);
}

void CLadderGame::pauseMove() {
    m_MoveNode->stopAllActions();
    m_IsPaused = true;
}

void CLadderGame::resumeMove() {
    m_MoveNode->stopAllActions();
    m_MoveNode->runAction(repeatForever(sequence(delay(kTickSeconds), call([this] { onMoveTime(); }))));
    m_IsPaused = false;
}

void CLadderGame::onMoveTime() {
    if (!m_IsMoving || m_IsPaused || m_IsFinished) return;
    movingClip();
}

void CLadderGame::movingClip() {
    for (int k = 0; k < kPointsPerTick && !m_IsFinished; ++k) {
        moveStep();
        checkTurningPoint();
        checkItemPoint();
        checkFinishLine();
    }
}

// A step goes on from where the pot stands, so after a prize's hop it climbs on from the height it hopped to.
void CLadderGame::moveStep() {
    const Vec2 at = m_Pot->position();
    m_X = at.x + static_cast<float>(m_Dx);
    m_Y = std::floor(at.y + static_cast<float>(m_Dy));
    m_Pot->setPosition({m_X, m_Y});
    if (m_Back) m_Back->setPosition({m_X, m_Y});
    moveStepTrace();
    // The ladder scrolls while the pot climbs through the middle of the screen.
    if (m_Y > kScrollFrom && m_Y < kScrollTo) setPosition(position() - Vec2{0, static_cast<float>(m_Dy)});
}

void CLadderGame::moveStepTrace() {
    if (++m_TraceCount < kStepsPerClover) return;
    m_TraceCount = 0;
    const float a = static_cast<float>(CMiscFunc::SafeRandom() % 11);
    const float b = static_cast<float>(CMiscFunc::SafeRandom() % 11);
    m_TraceLayer->addAt(Sprite::create(m_BonusFolder + "/eff_clover.png"), {m_X + a - 5, m_Y + b - 5});
    CSlotUtils::PlayInstantSound(m_Folder + "/sound/bonus_clover_appear.mp3");
}

std::optional<slot::Cell> CLadderGame::gridPoint() const {
    const float gx = (m_X - kTrunkX) / kTrunkPitch;
    const float gy = (kTopY - m_Y) / kRowPitch;
    if (gx != std::floor(gx) || gy != std::floor(gy)) return std::nullopt;
    const int column = static_cast<int>(gx);
    const int row = static_cast<int>(gy);
    if (column < 0 || column >= LadderGrid::kColumns || row < 0 || row >= LadderGrid::kGridRows)
        return std::nullopt;
    return slot::Cell{column, row};
}

void CLadderGame::checkTurningPoint() {
    const auto point = gridPoint();
    if (!point) return;
    int& cell = m_Branches[point->reel][point->row];
    if (cell == 0) return;
    if (m_Dx != 0) {
        m_Dx = 0;
        m_Dy = 1;
    } else {
        m_Dx = cell;
        m_Dy = 0;
    }
    cell = 0;
}

void CLadderGame::checkItemPoint() {
    const auto point = gridPoint();
    if (!point || !m_ItemPoints[point->reel][point->row]) return;
    m_ItemPoints[point->reel][point->row] = false;
    selectItem(point->reel);
}

void CLadderGame::selectItem(int column) {
    if (m_Level >= kLadderPrizes) return;
    const int level = m_Level++;
    m_TakenColumns[level] = column;
    goldenPotClipChange(format("golenpot_coin_0%d", m_Level), format("golenpot_coin_back_0%d", m_Level));
    CSlotUtils::PlayInstantSound(m_Folder + "/sound/bonusTotalSum.mp3");
    runAction(sequence(delay(kTakeDelay), call([this, level, column] { takeItem(level, column); })));
    runAction(sequence(delay(kBeforeMiniCoin), call([this] { showGoldenPotMiniCoin(); })));
    if (m_Level < kLadderPrizes) {
        // The pot hops up with its prize; the climb goes on from there.
        m_Pot->runAction(sequence(delay(kBeforeHop), moveBy(kHopSeconds, {0, kHop})));
        m_Back->runAction(sequence(delay(kBeforeHop), moveBy(kHopSeconds, {0, kHop})));
        runAction(sequence(delay(kBeforeGrow), call([this] { goldenPotGlowEffect(); }),
                           delay(kBeforeNextPot - kBeforeGrow), call([this] { goldenPotMoveEffect(); })));
    }
    NotificationCenter::instance().postValue(kTakeItemNotice, column);
}

// The prize taken goes, and the others of its level grey.
void CLadderGame::takeItem(int level, int column) {
    for (CLadderGameItem* item : m_Items[level]) {
        if (!item) continue;
        if (item->m_Column == column) {
            item->setVisible(false);
        } else {
            item->setEnable(false);
        }
    }
}

void CLadderGame::goldenPotGlowEffect() {
    CSlotUtils::PlayInstantSound(m_Folder + "/sound/bonusPot_Grow.mp3");
}

void CLadderGame::checkFinishLine() {
    if (m_IsPaused || kTopY - m_Y >= 0) return;
    m_IsMoving = false;
    m_IsFinished = true;
    pauseMove();
    finishEffect();
}

// The pot moves to the middle at the top.
void CLadderGame::finishEffect() {
    goldenPotClipChange("golenpot_move_center");
    m_Pot->runAction(moveTo(kToCentre, kFinishPoint));
    runAction(sequence(delay(kToCentre + kBeforeCentrePot), call([this] { finishEffect2(); })));
}

// It stands there, bursts with coins, and the climb is over.
void CLadderGame::finishEffect2() {
    m_X = kFinishPoint.x;
    m_Y = kFinishPoint.y;
    goldenPotClipChange("golenpot_center");
    m_IsFinishShown = true;
    CommonNotificationCenter::sharedNotificationCenter()->postNotification(kFinishNotice);
    runAction(sequence(delay(kBeforeCoin), call([this] { showGoldenPotCoin(); })));
}

void CLadderGame::removeMoveClip() {
    if (m_Back) m_Back->removeFromParent();
    m_Back = nullptr;
    if (!m_Pot) return;
    m_Pot->setVisible(false);
    m_Pot->removeFromParent();
    m_Pot = nullptr;
}

// The ladder's pictures and its coins' sheets go with it; those still shown stay with their sprites.
void CLadderGame::Dispose() {
    stopAllActions();
    if (m_MoveNode) m_MoveNode->stopAllActions();
    removeItems();
    removeMoveClip();
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    for (const char* picture :
         {"bonus_game_bg.png", "ladder_02.png", "ladder_01.png", "eff_clover.png", "green_color.png",
          "green_gray.png", "red_color.png", "red_gray.png", "yellow_color.png", "yellow_gray.png"})
        frames.removeFrame(m_BonusFolder + "/" + picture);
    CVezizEdud::removeCache(m_BonusFolder, {"eff_coin", "eff_minicoin"});
    TextureCache::instance().purge();
    m_HiddenBranches.clear();
}

}  // namespace vezizedud
