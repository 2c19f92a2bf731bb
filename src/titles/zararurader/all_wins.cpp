// The ladder that the scatters light as they land, and the show of a multiplied win.
#include "titles/zararurader/machine.h"

namespace zararurader {

using namespace engine;

namespace {

// One step of the ladder: the picture that lights on it, and the scale that picture peaks at
// before it settles back to 1.
struct Rung {
    const char* picture;
    float swell;
};

// Entry n - 1 belongs to the n-th scatter. The normal strips keep scatters at least four stops
// apart, so a four-row window shows at most one on a reel and five in all.
constexpr Rung kRungs[]{{"allwins/all.png", 1.2f},
                        {"allwins/wins.png", 1.2f},
                        {"allwins/x5.png", 1.4f},
                        {"allwins/x10.png", 1.5f},
                        {"allwins/x20.png", 1.6f}};

constexpr float kMiniWheelScale = 0.689f;
// This and kStampsSeconds add up to 2 s, which is kAllWinsSeconds in machine.cpp; change them
// together, or the credit timed there no longer follows the show.
constexpr float kBeforeStamps = 1.2f;
constexpr float kStampsSeconds = 0.8f;
// No symbol has this id: the highest in rules.h is Wild5, 105.
constexpr int kPayoutEffectId = 10'000;
constexpr float kPayoutEffectSeconds = 1.12f;

}  // namespace

void CZararUraDer::BuildLadder() {
    m_LadderLayer = m_MachineLayer->addChild(Node::create(), kLadder);
    // The mini wheels hang on the machine layer and not on the ladder's, which RunReel empties at
    // each spin.
    for (const char* box : {"miniWheel4", "miniWheel5"}) {
        for (Node* wheel : AddOnBothSides(*m_MachineLayer, "mini_wheel.png", box, kMiniWheels))
            wheel->setScale(kMiniWheelScale);
    }
}

std::array<Node*, 2> CZararUraDer::AddOnBothSides(Node& parent, const std::string& picture,
                                                  const std::string& box, int z) {
    const Vec2 left = m_Layout.box(box).center();
    // The mirror keeps the height and turns x about the screen's middle: a box centred 100 from
    // the left edge gets its twin 100 from the right.
    return {parent.addAt(Sprite::create(Path(picture)), left, z),
            parent.addAt(Sprite::create(Path(picture)), {slot::kScreen.width - left.x, left.y}, z)};
}

void CZararUraDer::flashAllWinsIcon(int scatters) {
    // Needs 1 to 5 scatters; playSpinStopSound calls only for a reel that shows one, so the count
    // is never 0.
    const Rung& rung = kRungs[scatters - 1];
    const std::string box = format("rung%d", scatters);
    AddOnBothSides(*m_LadderLayer, "hit.png", box);
    for (Node* image : AddOnBothSides(*m_LadderLayer, rung.picture, box)) showBigImage(*image, rung.swell);
}

// A rung's picture swells as it lights, and settles back.
void CZararUraDer::showBigImage(Node& image, float swell) {
    image.runAction(sequence(scaleTo(0.1f, swell), scaleTo(0.1f, 1)));
}

// The multiplier is 5, 10 or 20, for three, four or five scatters. The counter first shows the
// bare line award, and showIncreaseMoney adds the rest.
void CZararUraDer::showAllWins(int multiplier) {
    CountFeature("all_wins");
    playScatter();
    DisplayWinMoney(m_LineAward);
    KeepWinClearOfHits();  // now the scatters, which the stamps are put on
    m_Steps.timed(kBeforeStamps, [this, multiplier] {
        for (const Cell cell : m_HitList) {
            Sprite* stamp = m_WinSpriteLayer->addAt(
                Sprite::create(Path(format("all_win_x%d.png", multiplier))), m_Layout.cellInWindow(cell));
            // Each stamp grows from half size, holds, and rests at 0.7 after 0.5 s, within
            // kStampsSeconds. It then stays until the next spin or the wheel's bonus empties the
            // layer.
            stamp->setScale(0.5f);
            stamp->runAction(sequence(scaleTo(0.2f, 1), delay(0.2f), scaleTo(0.1f, 0.7f)));
        }
        PlayInstanceSound("allWin.mp3");
        showIncreaseMoney();
    });
    m_Steps.wait(kStampsSeconds).runsOn();
}

// CalculateScore must have set both awards. A line award of 100 at x5, with 50 from wilds, gives
// an extra of 450: the ladder multiplies only the 100.
void CZararUraDer::showIncreaseMoney() {
    showPayoutEffect();
    CountUpExtra(m_LineAward, m_ExtraAward);
    // Not an action of the counter, which drops those when its count ends.
    const auto scale = [this](double factor) { m_WinCounter->setScaleWithAlign(static_cast<float>(factor)); };
    runAction(sequence(tween(0.1f, 1, 1.2, scale), delay(0.2f), tween(0.1f, 1.2, 1, scale)));
}

CSlotIcon* CZararUraDer::makePayoutEffect() {
    // The last two arguments are depth and tag, both kPayoutEffect; removePayoutEffect finds the
    // effect by that tag.
    CSlotIcon* effect =
        m_MachineLayer->addAt(CSlotIcon::create(m_Folder, "zararurader_payout_eff", kPayoutEffectId),
                              m_Layout.box("payoutEffect").center(), kPayoutEffect, kPayoutEffect);
    effect->setAnchorPoint(kAnchorCenter);
    return effect;
}

void CZararUraDer::showPayoutEffect() {
    CSlotIcon* effect = makePayoutEffect();
    effect->StartAnimationOnce();
    effect->runAction(sequence(delay(kPayoutEffectSeconds), removeSelf()));
}

void CZararUraDer::removePayoutEffect() {
    // Loops because effects of several wins may still stand; they go before the sheet they draw
    // from.
    while (engine::Node* effect = m_MachineLayer->childByTag(kPayoutEffect))
        m_MachineLayer->removeChild(effect);
    SpriteFrameCache::instance().removeSheet(Path("zararurader_payout_eff.plist"));
    TextureCache::instance().purge();
}

// The stamps of the all-wins and their pictures, which the wheel's bonus has no use for.
void CZararUraDer::removeAllWinSpriteCache() {
    m_WinSpriteLayer->removeAllChildren();
    for (const int multiplier : kAllWins) {
        // The entries of 1, for fewer than three scatters, have no stamp picture.
        if (multiplier > 1) TextureCache::instance().remove(Path(format("all_win_x%d.png", multiplier)));
    }
}

}  // namespace zararurader
