// The sprite of one reel symbol: its picture and animation sheet chosen by the symbol's value, and the
// effects that the reels ask of it (still, animated, dimmed, the two fix animations and a bounce).
#pragma once

#include <string>

#include "engine/sprite.h"

namespace oz {

class ZEzIcon : public engine::Sprite {
public:
    enum Effect { kNormal = 0, kAnimate = 1, kDim = 2, kFixOz = 3, kFixShoe = 4 };
    static constexpr float kFrameTime = 1.0f / 12;
    static constexpr int kDimmed = 100;

    // Null when the sprite cannot be made.
    static engine::Ref<ZEzIcon> create(int kind);

    virtual bool initWithIconKind(int kind);
    // Shows the symbol; an animation under way goes on.
    void setIconKind(int kind);
    int getIconKind() const { return m_IconKind; }
    void effect(int type);
    void doBounce();

    // The sheet's name for a symbol value, "a.plist" for any that has none.
    static const char* sheetOf(int kind);

    int m_IconKind = 0;
    std::string m_IconPath;
    std::string m_PlistPath;
    std::string m_FrameName;
    int m_EffectState = kNormal;

private:
    void runSheet(const std::string& sheetBase, bool forever);
    void showStill();
};

}  // namespace oz
