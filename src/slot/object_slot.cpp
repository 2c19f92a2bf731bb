/*
 * Shows a numbered still from a sprite sheet and plays the whole sheet over it on request. Each
 * change of frame goes through ShowStill, which remembers the still so that StopAnimation can put
 * it back.
 */
#include "slot/object_slot.h"

#include "engine/format.h"

using namespace engine;

Ref<CObjectSlot> CObjectSlot::create(const std::string& folder, std::string prefix, bool setFrames) {
    auto object = make<CObjectSlot>();
    object->OnChangeResource(folder, std::move(prefix), setFrames);
    return object;
}

void CObjectSlot::OnChangeResource(const std::string& folder, std::string prefix, bool setFrames) {
    m_Prefix = std::move(prefix);
    m_Sheet = folder + "/" + m_Prefix + ".plist";
    setFrames ? OnChangeFrame(1, 1) : OnChangeFrame(1);
}

void CObjectSlot::OnChangeFrame(int number) { ShowStill(m_Prefix, number); }

void CObjectSlot::OnChangeFrame(int set, int number) { ShowStill(m_Prefix + std::to_string(set), number); }

void CObjectSlot::ShowStill(const std::string& stem, int number) {
    m_FrameIndex = number;
    // The number is padded to two digits: prefix "lamp", set 2, number 3 gives "lamp2_03.png".
    m_StillFrame = SpriteFrameCache::instance().frame(m_Sheet, format("%s_%.2d.png", stem.c_str(), number));
    setFrame(m_StillFrame);
}

void CObjectSlot::StartAnimation(bool forever, float frameTime) {
    const auto frames = animateSheet(m_Sheet, frameTime);
    // A restart replaces the running animation instead of adding a second one that sets frames
    // too.
    stopActionByTag(kAnimationTag);
    runAction(forever ? repeatForever(frames) : frames, kAnimationTag);
}

void CObjectSlot::StopAnimation() {
    // Ends every action on the sprite, not only the tagged animation.
    stopAllActions();
    setFrame(m_StillFrame);
}
