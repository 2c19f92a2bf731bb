// The cave's effects: the symbols shake and drop out of the reels, the entrance falls past, and the player
// seems to step into the cave.
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "titles/zedodedirozaro/machine.h"

namespace zedodedirozaro {

using namespace engine;

namespace {

// Times here and below are in seconds, and distances are in the units of the layer that holds the
// sprite.
constexpr float kShake = 0.3f;
constexpr float kDrop = 0.7f;
constexpr float kDropDepth = 700;
constexpr int kCaveDepth = 3;
constexpr Vec2 kCaveCentre{387, 231};  // of the window
constexpr float kCaveScale = 0.607f;
constexpr float kEntranceMadeY = 832;
constexpr float kEntranceStartY = 1232;
constexpr float kEntranceRestY = 232;
constexpr float kEntranceEndY = -368;
constexpr float kEntranceFall = 1;
constexpr float kEntranceRest = 1.5f;
constexpr float kEntranceLeave = 0.5f;
constexpr float kEaseRate = 0.5f;
constexpr float kLightFade = 0.5f;
constexpr float kLightZoom = 0.5f;

constexpr const char* kCavePictures[]{"bonus/bonus_in.png", "bonus/bonus_dark.png", "bonus/bonus_light.png"};

// Cuts toward zero, so 485.6 becomes 485. The quaker takes whole coordinates and puts a symbol
// back on them.
Vec2 truncated(Vec2 point) { return {std::trunc(point.x), std::trunc(point.y)}; }

}  // namespace

// A win still to be credited keeps its credit: it is paid as the spin settles, not dropped with the lines.
void CZedodediRozaro::clearBonusReel() {
    pumpingIconReset();
    // Only hidden here: a fade still running goes on unseen until OnMultiplierCellShown stops it
    // before the next use.
    for (Sprite* picture : {m_X2Picture, m_X4Picture}) picture->setVisible(false);
    hideWinCoin();
    ClearBettingLine();
    StopReel();
    m_FixedLayer->setVisible(true);
    ClearColorTranform(true);
}

void CZedodediRozaro::shakeIcons() {
    clearBonusReel();
    if (!m_Quaker) return;
    // Must come before the clips are added: it empties the list, so clips of an unfinished quake
    // neither mix with these nor take up their places.
    m_Quaker->initialize();
    for (CSlotIcon* icon : CellIcons()) {
        const Vec2 at = truncated(icon->position());
        // No delay, so all symbols start shaking together and stop after 0.3 seconds.
        m_Quaker->addClip(icon, static_cast<int>(at.x), static_cast<int>(at.y), 0, kShake);
    }
    m_Quaker->playQuake();
    PlayInstanceSound("bonusReelQuake.mp3");
}

void CZedodediRozaro::dropIcons() {
    for (CSlotIcon* icon : CellIcons()) {
        // The drop is measured from where the symbol is now, so a quake still running would lend
        // its offset to the path. From a height of 320 the symbol ends at -380.
        const Vec2 at = truncated(icon->position());
        icon->runAction(moveTo(kDrop, {at.x, at.y - kDropDepth}));
    }
    PlayInstanceSound("bonusReelDropDown.mp3");
}

void CZedodediRozaro::createBonusUI() {
    // Clears an earlier set first, since the pointers below are overwritten and the old sprites
    // would stay in the layer.
    removeBonusUI();
    // All three lie behind the frame, seen through its window.
    auto add = [this](const char* picture) {
        Sprite* sprite = m_CaveLayer->addChild(Sprite::create(Path(picture)), kCaveDepth);
        sprite->setVisible(false);
        return sprite;
    };
    m_CaveEntrance = add(kCavePictures[0]);
    m_DarkCave = add(kCavePictures[1]);
    m_CaveLight = add(kCavePictures[2]);
    // The entrance stands by its left edge on the window's.
    m_CaveEntrance->setPosition({m_CaveEntrance->contentSize().width / 2, kEntranceMadeY});
    for (Sprite* cave : {m_DarkCave, m_CaveLight}) {
        cave->setPosition(kCaveCentre);
        cave->setScale(kCaveScale);
    }
}

void CZedodediRozaro::showBonusCave() {
    // The pictures exist only between createBonusUI and removeBonusUI; outside that the call does
    // nothing.
    if (!m_CaveEntrance) return;
    const float x = m_CaveEntrance->contentSize().width / 2;
    // Set afresh because moveTo starts from the present position. The entrance then falls 1000 in
    // one second, rests 1.5 and leaves 600 further down in half a second, three seconds in all.
    m_CaveEntrance->setPosition({x, kEntranceStartY});
    m_CaveEntrance->setVisible(true);
    m_CaveEntrance->runAction(sequence(easeIn(moveTo(kEntranceFall, {x, kEntranceRestY}), kEaseRate),
                                       delay(kEntranceRest),
                                       easeIn(moveTo(kEntranceLeave, {x, kEntranceEndY}), kEaseRate)));
    PlayInstanceSound("bonusReelDropDown.mp3");
}

void CZedodediRozaro::BonusIntoCave() {
    if (!m_DarkCave || !m_CaveLight) return;
    m_DarkCave->setVisible(true);
    m_CaveLight->setScale(kCaveScale);
    m_CaveLight->setPosition(kCaveCentre);
    // The dark cave shows at once; the light starts clear over it, fades in for half a second at
    // the window's scale, then grows from 0.607 to 1 in another half.
    m_CaveLight->setOpacity(0);
    m_CaveLight->setVisible(true);
    m_CaveLight->runAction(sequence(fadeIn(kLightFade), scaleTo(kLightZoom, 1)));
    PlayInstanceSound("bonusReelZoomIn.mp3");
}

void CZedodediRozaro::removeBonusUI() {
    // Walks the members' addresses, so that the members themselves become null and the checks in
    // showBonusCave and BonusIntoCave hold.
    for (Sprite** sprite : {&m_CaveEntrance, &m_DarkCave, &m_CaveLight}) {
        if (!*sprite) continue;
        (*sprite)->setVisible(false);
        (*sprite)->stopAllActions();
        (*sprite)->removeFromParent();
        *sprite = nullptr;
    }
    // Done once the sprites have left the tree; createBonusUI makes them again from the files'
    // paths.
    for (const char* picture : kCavePictures) {
        SpriteFrameCache::instance().removeFrame(Path(picture));
        TextureCache::instance().remove(Path(picture));
    }
    TextureCache::instance().purge();
}

}  // namespace zedodedirozaro
