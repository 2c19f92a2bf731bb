#include "titles/cocktail/machine.h"

#include "ui/images.h"

namespace cocktail {

using namespace engine;

namespace {

constexpr int kShakersPerRow = 4;
constexpr float kShakerInterval = 0.2f;
constexpr float kTurnPause = 0.5f;
constexpr float kTurnTime = 0.5f;
constexpr float kTurnEndTime = kTurnPause + kTurnTime + 1.12f;
constexpr int kFramesPerRow = 30;
constexpr int kUnderHeldWilds = -1;  // a respin's shakers stand over the fruit turning beneath them

Vec2 placeOnShelf(int index) {
    const auto [row, column] = std::div(index, kShakersPerRow);
    return {49 + 34 * column, 60 + 88 * row};
}

}  // namespace

void CCocktail::showShelter() {
    const Rect& window = m_Layout.window;
    m_Shelf = m_MachineLayer->addAt(Sprite::create(Path("ccbi/bonus_shaker_bg_01.png")),
                                    {window.center().x, window.y + window.height}, kShelfDepth);
    m_Shelf->setAnchorPoint({0.5f, 0});
    m_Shelf->runAction(ease(Ease::BounceOut, moveBy(0.5f, {0, -490})));
    m_Steps.timed(0.5f, [this] { addShakerCCbi(); });
}

void CCocktail::addShakerCCbi() {
    m_ShakerCount = drawShakerCount(core::random());
    for (int index = 0; index < m_ShakerCount; ++index) {
        m_Steps
            .then([this, index] {
                m_SmallShakers.push_back(
                    m_Shelf->addAt(createCCbi("shaker_mini", "ccbi/"), placeOnShelf(index)));
                runCcbiAnimation(*m_SmallShakers.back(), "shaker_mini");
                PlayInstanceSound("kungShaker.mp3");
            })
            .runsOn();
        m_Steps.wait(kShakerInterval).runsOn();
    }
    m_Steps.timed(0.3f, [this] { MoveOutSmallShaker(); });
}

std::vector<slot::Cell> CCocktail::findMiddleSymbol(std::size_t count) const {
    std::vector<Cell> cells = m_Window.find(kFruits);
    std::erase_if(cells, [](Cell cell) { return cell.reel == kMegaReel; });
    cells.resize(std::min(cells.size(), count));
    return cells;
}

void CCocktail::MoveOutSmallShaker() {
    for (const Cell cell : findMiddleSymbol(m_SmallShakers.size())) {
        Animation* shaker = m_SmallShakers.back();
        m_SmallShakers.pop_back();
        m_Shelf->addAt(createCCbi("shaker_mini_out", "ccbi/"), shaker->position())
            ->playAndRemove("shaker_mini_out");
        shaker->removeFromParent();
        changeToWildSymbol(cell);
    }
    logInfo("shaker count : %d", static_cast<int>(m_SmallShakers.size()));
    TimedPast(kTurnEndTime, [this] { DelayDisplayReel(); });
    m_Steps.timed(0.5f, [this] { m_SmallShakers.empty() ? startBonusSpin() : MoveBackDisplayReel(); });
}

// Once the fruits have turned, the window shows their wild faces from the display strip.
void CCocktail::DelayDisplayReel() {
    for (const Ref<Node>& child : m_IconLayer2->children()) {
        if (std::ranges::find(m_HeldWilds, child.get(), &Ref<CSlotIcon>::get) == m_HeldWilds.end())
            child->removeFromParent();
    }
    RedisplayReel();
}

// Only the display strip changes: which fruits are wild in the free spins follows from the count alone.
void CCocktail::changeToWildSymbol(Cell cell) {
    const int fruit = m_Window[cell];
    m_ReelArray.at(cell.reel, m_ReelPos[cell.reel] + cell.row) = fruitWild(fruit);

    const Ref<CSlotIcon> turning = CreateNewIconById(turningFruit(fruit));
    reelIconSetting(*turning, *m_IconLayer2, cell);
    turning->setZOrder(kUnderHeldWilds);
    // It comes over the fruit with its shaker, and the fruit stands beneath it until the window is drawn
    // anew.
    turning->setVisible(false);
    turning->runAction(sequence(delay(kTurnPause), show(), delay(kTurnTime),
                                call([this] { PlayInstanceSound("changeToWild.mp3"); }),
                                turning->GetAnimate(CSlotIcon::kOnceFrame)));

    // It shows only once it falls into the cell.
    const Size size = m_Layout.cell;
    auto* shaker = turning->addAt(ClippingRectNode::create(size), size.center())
                       ->addAt(Sprite::create(Path("ccbi/bonus_shaker.png")), {0, size.height - 30});
    shaker->setScale(0.4f);
    shaker->setVisible(false);
    shaker->runAction(sequence(delay(kTurnPause), show(),
                               spawn(rotateBy(kTurnTime, 814), moveBy(kTurnTime, {0, -size.height})),
                               hide()));
}

// A whole window further, for the shakers that found no fruit in this one.
void CCocktail::MoveBackDisplayReel() {
    PlayInstanceSound("uptoReel.mp3");
    for (int row = 0; row < m_RowCount; ++row) {
        // From where the window stands, down by a reel's width and gap in kFramesPerRow frames.
        m_Steps
            .until([this, frame = 0]() mutable {
                Offsets offsets{};
                offsets.fill(static_cast<int>(m_Layout.pitch().x) * frame / kFramesPerRow);
                DisplayReel(m_ReelPos, offsets);
                return frame++ == kFramesPerRow;
            })
            .runsOn();
        m_Steps.then([this] { ReDisplayReel(); }).runsOn();
    }
    m_Steps.then([this] { MoveOutSmallShaker(); }).runsOn();
}

void CCocktail::ReDisplayReel() {
    for (int& stop : m_ReelPos) stop = slot::wrap(stop + 1, m_StripLength);
    RedisplayReel();
}

void CCocktail::startBonusSpin() {
    std::exchange(m_Shelf, nullptr)->removeFromParent();
    logInfo("Set Scheduler");
}

}  // namespace cocktail
