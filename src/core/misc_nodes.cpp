// CMiscFunc: the engine conveniences.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/misc_func.h"
#include "engine/control_button.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

// Every caller goes through the cache again, so none of them has to keep the sheet's frames
// itself.
const SpriteFrames& framesOf(const std::string& sheetBase) {
    return SpriteFrameCache::instance().addSheet(sheetBase + ".plist");
}

}  // namespace

Ref<Action> CMiscFunc::GetAnimationFromPlist(const std::string& sheetBase, float delayPerFrame) {
    return animate(framesOf(sheetBase), delayPerFrame);
}

Ref<Action> CMiscFunc::GetAnimationFromPlistReverse(const std::string& sheetBase, float delayPerFrame) {
    // The reversed order is a temporary copy; the cached list is shared with the other callers and
    // must stay as it is.
    const SpriteFrames& frames = framesOf(sheetBase);
    return animate({frames.rbegin(), frames.rend()}, delayPerFrame);
}

SpriteFrame* CMiscFunc::GetSpriteAtFromPlist(const std::string& sheetBase, int index) {
    const SpriteFrames& frames = framesOf(sheetBase);
    // The pointer carries no ownership: the sheet's list holds the reference, so a caller that
    // keeps the frame needs its own.
    return index >= 0 && index < std::ssize(frames) ? frames[index].get() : nullptr;
}

void CMiscFunc::SetLoadingAction(Sprite* sprite, bool on, float turnSeconds) {
    sprite->setVisible(on);
    if (on) {
        // A full turn of 360 degrees repeated without end, so only the other branch stops it.
        sprite->runAction(repeatForever(rotateBy(turnSeconds, 360)));
    } else {
        // This ends every action on the sprite, not just the turning, so a spinner should carry no
        // others.
        sprite->stopAllActions();
    }
}

Ref<ControlButton> CMiscFunc::MakeTransparentButton(int width, int height, bool testImage) {
    auto button =
        ControlButton::create(testImage ? "common/common/empty_test.png" : "common/common/empty.png");
    // The size comes from the caller, whichever picture was chosen.
    button->setContentSize({static_cast<float>(width), static_cast<float>(height)});
    return button;
}

Ref<ControlButton> CMiscFunc::MakeTransparentButton(Size size, bool testImage) {
    // Fractions are dropped: a width of 99.9 becomes 99.
    return MakeTransparentButton(static_cast<int>(size.width), static_cast<int>(size.height), testImage);
}

void CMiscFunc::PurgeMemoryLite() { TextureCache::instance().purge(); }

void CMiscFunc::PurgeMemoryHeavy() {
    // Frames go before textures, so that the purge comes after unused frames have let go of
    // theirs.
    SpriteFrameCache::instance().removeUnused();
    PurgeMemoryLite();
#if defined(__GLIBC__)
    // What a machine's pictures held goes back to the system, rather than waiting in the heap for the next
    // one.
    malloc_trim(0);
#endif
}
