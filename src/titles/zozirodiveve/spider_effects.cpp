// How the spiders are shown: the magic spider's change of the low symbols, the wild spider's web shots up
// its reel, and the king spider's held cells before a free spin's reels move. The presentation starts from
// the window as the reels left it and writes each change into m_Window as it shows it.
#include "titles/zozirodiveve/machine.h"

namespace zozirodiveve {

using namespace engine;

namespace {

constexpr float kChangeDelay = 1.0f;
constexpr std::array<float, 3> kShotDelays{1.3f, 1.5f, 1.7f};
constexpr float kWrapDelay = 0.2f;
constexpr float kHideDelay = 0.2f;
constexpr float kBombDelay = 0.8f;
constexpr int kShootIconDepth = 10;
constexpr int kWrapDepth = 9;
constexpr int kHeldIconDepth = 1;

// Each depth of a shot, one row further up the spider's reel, goes through its own steps.
using Step = void (CZoziroDiveve::*)();
constexpr std::array<Step, 3> kShoots{&CZoziroDiveve::onOneDepthShoot, &CZoziroDiveve::onTwoDepthShoot,
                                      &CZoziroDiveve::onThreeDepthShoot};
constexpr std::array<Step, 3> kWraps{&CZoziroDiveve::onOneDepthWrap, &CZoziroDiveve::onTwoDepthWrap,
                                     &CZoziroDiveve::onThreeDepthWrap};
constexpr std::array<Step, 3> kHides{&CZoziroDiveve::onOneDepthHide, &CZoziroDiveve::onTwoDepthHide,
                                     &CZoziroDiveve::onThreeDepthHide};

}  // namespace

void CZoziroDiveve::onAppearMagicSpider() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (m_Window[reel][row] == MagicSpider && m_CellIcons[reel][row]) {
                m_CellIcons[reel][row]->StartAnimationOnce();
                reel = kReels;
                break;
            }
        }
    }
    playSoundAttackMagicSpider();
    changeLowSymbols(m_ChangeSymbol);
    m_Directions.next();
    after(kChangeDelay, [this] { onChangingMagic(); });
}

// A change effect over every low symbol on show.
void CZoziroDiveve::onChangingMagic() {
    m_EffectLayer->setVisible(true);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (!isLow(m_SavedWindow[reel][row])) continue;
            const Ref<CSlotIcon> change = GetIconObjectByIDForce(1003);
            change->setAnchorPoint(kAnchorCenter);
            m_EffectLayer->addAt(change, m_Layout.cellInWindow({reel, row}));
            change->StartAnimationOnce();
        }
    }
}

void CZoziroDiveve::onAttackMagicSpider() {
    m_EffectLayer->removeAllChildren();
    refreshDisplayReel(m_Window);
    m_Directions.next();
}

// Each wild spider shoots a web at every row above it that turns wild.
void CZoziroDiveve::onChangeSPWild() {
    m_EffectLayer->setVisible(true);
    for (int reel = 1; reel <= 3; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            CSlotIcon* icon = m_CellIcons[reel][row];
            if (!icon || !isWildSpider(m_Window[reel][row])) continue;
            icon->setVisible(false);
            m_ShootCell = {reel, row};
            const Ref<CSlotIcon> shoot = GetIconObjectByIDForce(m_Window[reel][row] + 100);
            shoot->setAnchorPoint(kAnchorCenter);
            m_EffectLayer->addAt(shoot, m_Layout.cellInWindow({reel, row}) + Vec2{14, 2}, kShootIconDepth);
            shoot->StartAnimationOnce();
            m_ShootIcon = shoot.get();
            for (int depth = 1; row + depth < kRows; ++depth) {
                after(kShotDelays[depth - 1], [this, depth] { (this->*kShoots[depth - 1])(); });
                // Only what pays as a wild turns wild on show.
                if (m_WildAttackGrid[reel][row + depth]) m_Window[reel][row + depth] = Wild;
            }
            break;
        }
    }
    m_Directions.next();
}

void CZoziroDiveve::onDepthShoot(int depth) {
    PlayObserver(
        kChangeSPWild, format("icon_web_shoot_0%d.ccbi", depth),
        m_Layout.window.origin() + m_Layout.cellInWindow({m_ShootCell.reel, m_ShootCell.row + depth}));
    playSoundShootSpider();
    after(kWrapDelay, [this, depth] { (this->*kWraps[depth - 1])(); });
}

void CZoziroDiveve::onDepthWrap(int depth) {
    playSoundWrapSpider();
    const Ref<CSlotIcon> wrap = GetIconObjectByIDForce(1004);
    wrap->setAnchorPoint(kAnchorCenter);
    m_EffectLayer->addAt(wrap, m_Layout.cellInWindow({m_ShootCell.reel, m_ShootCell.row + depth}),
                         kWrapDepth);
    wrap->StartAnimationOnce();
    after(kHideDelay, [this, depth] { (this->*kHides[depth - 1])(); });
}

void CZoziroDiveve::onDepthHide(int depth) {
    const int row = m_ShootCell.row + depth;
    if (depth == 1 && m_ShootIcon) {
        if (CSlotIcon* spider = m_CellIcons[m_ShootCell.reel][m_ShootCell.row]) spider->setVisible(true);
        m_ShootIcon->setVisible(false);
        m_ShootIcon = nullptr;
    }
    if (row < kRows && m_WildAttackGrid[m_ShootCell.reel][row]) {
        if (CSlotIcon* above = m_CellIcons[m_ShootCell.reel][row]) above->setVisible(false);
    }
    after(kBombDelay, [this] { playSoundBombSpider(); });
}

// The king spider's cells appear one by one in a random order, and then the reels run.
void CZoziroDiveve::onApplyKingHold() {
    filteringFixSymbols();
    m_Directions.turnOn(kApplyFixSymbol);
}

void CZoziroDiveve::filteringFixSymbols() {
    m_HoldLayer->setVisible(true);
    m_HoldCells.clear();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (m_HoldGrid[reel][row]) m_HoldCells.push_back({reel, row});
        }
    }
    const int count = static_cast<int>(m_HoldCells.size());
    for (int i = 0; i < count; ++i)
        std::swap(m_HoldCells[i], m_HoldCells[slot::fineDraw(core::random()) % count]);
}

void CZoziroDiveve::onApplyFixSymbol() {
    if (m_HoldCells.empty()) {
        m_Directions.turnOn(kContinueBonusGame);
        return;
    }
    playSoundHoldSymbols();
    const slot::Cell cell = m_HoldCells.back();
    m_HoldCells.pop_back();
    const Vec2 at = m_Layout.cellInWindow(cell);
    m_HoldLayer->addAt(Sprite::create(Path("Hold_B.png")), at);
    // The held symbols and their webs stand over every cell's frame, the ones shown later too.
    for (const int id : {m_ChangeSymbol, 1002}) {
        const Ref<CSlotIcon> icon = GetIconObjectByIDForce(id);
        icon->setAnchorPoint(kAnchorCenter);
        m_HoldLayer->addAt(icon, at, kHeldIconDepth);
        if (id == 1002) icon->StartAnimationOnce();
    }
    m_Directions.turnOn(kApplyFixSymbol);
}

void CZoziroDiveve::onContinueBonusGame() {
    m_FreeSpinBackdrop->setVisible(false);
    m_ReelsWaiting = false;
}

}  // namespace zozirodiveve
