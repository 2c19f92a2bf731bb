// Reel symbols. Each knows its id, shows a still picture and plays its win animation on request; the kinds
// differ in where the pictures come from. All are anchored at their lower left corner.
#pragma once

#include <string>

#include "engine/animation.h"
#include "engine/sprite.h"

namespace slot {

// An animation file of a machine's package; `folder` is a full path. The resolution scale multiplies the
// positions and sizes of a file that does not fix its own.
engine::Ref<engine::Animation> loadAnimation(const std::string& name, std::string folder,
                                             float resolutionScale = 1);
// The resolution scale at which a machine's own animation files are read: createCCbi(), the bonus intros'
// players and the animated symbols.
inline constexpr float kAnimationResolution = 2;

}  // namespace slot

// The frames of FOLDER/NAME.plist.
class CSlotIcon : public engine::Sprite {
public:
    static constexpr float kSlowFrame = 0.2f;
    static constexpr float kLoopFrame = 0.1f;
    static constexpr float kOnceFrame = 0.08f;

    static engine::Ref<CSlotIcon> create(std::string folder, std::string name, int id, int startFrame = 1);

    CSlotIcon(std::string folder, std::string name, int id);
    // Shows the frame `startFrame` of its sheet, which becomes its stop frame.
    bool init(int startFrame);

    // For ever, slowly.
    virtual void StartAnimation() { Loop(kSlowFrame); }
    // The win animation.
    virtual void StartIncreaseAnimation() { Loop(kLoopFrame); }
    virtual void StartIncreaseAnimation(float frameTime) { Loop(frameTime); }
    // The last frame stays until StopAnimation().
    virtual void StartAnimationOnce(float frameTime = kOnceFrame) { runAction(GetAnimate(frameTime)); }
    virtual void StopAnimation();
    void StartVuzuzurAnimation(float frameTime) { Loop(frameTime); }
    void StartAnimationOnceReverse();
    // Another sheet's frames; its path is given without ".plist".
    void StartGetAnimationOnce(const std::string& sheet, float frameTime);
    void DelayStartAnimation(float seconds);
    engine::Ref<engine::Action> GetAnimate(float frameTime) const;
    void setStopFrameByIndex(int number);
    int FrameCount() const;

    // Hides it and frees it for the pool to hand out again.
    void Release();

    const int m_Id;
    bool m_IsInUse = true;       // set by the pool that hands it out; Release() clears it
    bool m_IsAnimating = false;  // handed out as a winning symbol

protected:
    std::string Sheet(const std::string& name) const { return m_Folder + "/" + name + ".plist"; }
    void ShowFirstFrame(int number);

    const std::string m_Folder;
    const std::string m_Name;

private:
    void Loop(float frameTime);
    void ShowStopFrame(const std::string& frame);

    engine::Ref<engine::SpriteFrame> m_StopFrame;
};

// Plays its win animation only once, and brings a second sheet for the title's border.
class CSlotIconBorder : public CSlotIcon {
public:
    static engine::Ref<CSlotIconBorder> create(std::string folder, std::string name,
                                               const std::string& border, int id);

    using CSlotIcon::CSlotIcon;
    // The first frame, and the border's sheet.
    bool init(const std::string& border);

    using CSlotIcon::StartIncreaseAnimation;
    void StartIncreaseAnimation() override { StartAnimationOnce(); }
};

// One sheet once, then a second.
class CSlotIconTwoAni : public CSlotIcon {
public:
    static engine::Ref<CSlotIconTwoAni> create(std::string folder, std::string first, std::string second,
                                               int firstFrameCount, int id);

    using CSlotIcon::CSlotIcon;
    // The first sheet's first frame, and the second sheet.
    bool init(const std::string& second, int firstFrameCount);

    void StartIncreaseAnimation() override { StartIncreaseAnimation(kOnceFrame); }
    void StartIncreaseAnimation(float frameTime) override;
    void StartAnimationOnce(float frameTime = kOnceFrame) override;

private:
    void PlayBoth(float frameTime, engine::Ref<engine::Action> second);

    std::string m_SecondSheet;
    int m_FirstFrameCount = 0;
};

// An intro, a loop that announces each of its rounds, and an outro, all from one sheet.
class CSlotIconFlip : public CSlotIcon {
public:
    static constexpr const char* kRoundNotice = "USER_SLOT_ZEDODEDI_ROZARO_BONUS_ICON_FLIP";

    static engine::Ref<CSlotIconFlip> create(std::string folder, std::string name, int id);

    using CSlotIcon::CSlotIcon;
    // The first frame.
    bool init();

    void setAnimationFrames(int introFirst, int loopFirst, int loopLast, int outroLast);
    void setLoopCount(int rounds) { m_LoopCount = rounds; }
    void StartAnimation() override { StartAnimation({}); }
    void StartAnimation(engine::Callback<engine::Node*> ended);

private:
    engine::Ref<engine::Action> Frames(int first, int last) const;

    int m_IntroFirst = 1;
    int m_LoopFirst = 1;
    int m_LoopLast = 0;
    int m_OutroLast = 0;
    int m_LoopCount = 0;
};

// FOLDER/NAME.png, which never moves.
class CSlotIconSingleSprite : public CSlotIcon {
public:
    static engine::Ref<CSlotIconSingleSprite> create(std::string folder, std::string name, int id);

    using CSlotIcon::CSlotIcon;
    // Shows the picture.
    bool init();

    void StartAnimation() override {}
    void StartIncreaseAnimation() override {}
    void StartIncreaseAnimation(float) override {}
    void StartAnimationOnce(float = kOnceFrame) override {}
    void StopAnimation() override {}
};

// A sheet's first frame at rest, and FOLDER/icon_ccbi/NAME.ccbi, loaded only then, when it wins. For this
// kind and the next two, every way of starting plays the timeline.
class CSlotIconCcbi : public CSlotIcon {
public:
    static constexpr std::string_view kTimeline = engine::Animation::kDefaultTimeline;
    // The tag of the animation file's node among the symbol's children.
    static constexpr int kAnimationTag = 1000;

    static engine::Ref<CSlotIconCcbi> create(std::string folder, std::string name, int id, engine::Size box,
                                             std::string_view timeline = kTimeline,
                                             float resolutionScale = slot::kAnimationResolution);

    CSlotIconCcbi(std::string folder, std::string name, int id, engine::Size box, std::string_view timeline,
                  float resolutionScale = slot::kAnimationResolution);
    // The sheet's first frame, where there is a sheet.
    bool init();

    virtual void runCCbi();
    void StartAnimation() override { runCCbi(); }
    void StartIncreaseAnimation() override { runCCbi(); }
    void StartIncreaseAnimation(float) override { runCCbi(); }
    void StartAnimationOnce(float = kOnceFrame) override { runCCbi(); }
    void StopAnimation() override;

protected:
    // In place of the one before.
    void addCcbi();

    const std::string m_Timeline;
    const float m_ResolutionScale;  // at which the file is read
    engine::Animation* m_Animation = nullptr;
};

// The animation file alone, standing still at rest.
class CSlotIconCcbi2 : public CSlotIconCcbi {
public:
    // With `dimMode`, any opacity below 255 darkens it under a veil instead of fading it.
    static engine::Ref<CSlotIconCcbi2> create(std::string folder, std::string name, int id, engine::Size box,
                                              std::string_view timeline = kTimeline, bool dimMode = false,
                                              float resolutionScale = slot::kAnimationResolution);

    CSlotIconCcbi2(std::string folder, std::string name, int id, engine::Size box, std::string_view timeline,
                   bool dimMode, float resolutionScale = slot::kAnimationResolution);
    // Loads the animation file, and in dim mode its veil.
    bool init();

    // A picture that lies over it except while it plays.
    void setExtraSprite(const engine::Ref<engine::Sprite>& sprite);
    void runCCbi() override;
    void StopAnimation() override;
    void setOpacity(int opacity) override;
    void setColor(engine::Color color) override;
    // Fades the extra picture almost away.
    void setOpacity2();

private:
    void Tint();

    engine::Sprite* m_ExtraSprite = nullptr;
    engine::Node* m_DimLayer = nullptr;  // only in dim mode
    const bool m_DimMode;
    bool m_HasPlayed = false;
};

// FOLDER/icon_ccbi/PICTURE.png at rest, the animation file when it wins.
class CSlotIconCcbi2Sprite : public CSlotIconCcbi2 {
public:
    static engine::Ref<CSlotIconCcbi2Sprite> create(std::string folder, const std::string& picture,
                                                    std::string name, int id, engine::Size box,
                                                    std::string_view timeline = kTimeline,
                                                    bool dimMode = false);

    using CSlotIconCcbi2::CSlotIconCcbi2;
    // The animation file, hidden, under the picture.
    bool init(const std::string& picture);

    void runCCbi() override;
    void StopAnimation() override;
};
