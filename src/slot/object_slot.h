// A decoration animated from the sheet FOLDER/PREFIX.plist: a lamp, a sign, an ornament.
#pragma once

#include <string>
#include "engine/log.h"

#include "engine/sprite.h"

class CObjectSlot : public engine::Sprite {
public:
    ~CObjectSlot() override { engine::logInfo("~CObjectSlot()"); }
    // With `setFrames` its frames are numbered by set, as PREFIX1_01.png; otherwise as PREFIX_01.png.
    static engine::Ref<CObjectSlot> create(const std::string& folder, std::string prefix,
                                           bool setFrames = false);

    void StartAnimation(bool forever, float frameTime);
    // Shows the still frame again.
    void StopAnimation();
    bool IsAnimating() const { return hasAction(kAnimationTag); }
    void OnChangeFrame(int number);
    void OnChangeFrame(int set, int number);
    void OnChangeResource(const std::string& folder, std::string prefix, bool setFrames = false);

    int m_FrameIndex = 1;

private:
    static constexpr int kAnimationTag = 1000;

    void ShowStill(const std::string& stem, int number);

    std::string m_Sheet;
    std::string m_Prefix;
    engine::Ref<engine::SpriteFrame> m_StillFrame;
};
