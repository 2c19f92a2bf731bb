// Play something, and learn when it has finished.
#pragma once

#include <string>
#include <vector>

#include "engine/animation.h"
#include "slot/icons.h"

// Plays one animation file, waits a moment and notifies: the titles' bonus intros are all of this kind.
class CAniFileObserver : public engine::Sprite {
public:
    static constexpr const char* kEndNotice = "USER_SLOT_COMMON_CCBI_END";

    // Folder and name are relative to the packages' folder: create("harbour/bonus/", "bonus_in.ccbi").
    static engine::Ref<CAniFileObserver> create(std::string folder = {}, std::string name = {},
                                                std::string notice = kEndNotice);

    CAniFileObserver() = default;
    // A title's own kind plays one file of its own.
    CAniFileObserver(std::string folder, std::string name, std::string notice = kEndNotice)
        : m_FilePath(std::move(folder)), m_FileFullName(std::move(name)), m_Notice(std::move(notice)) {}

    void setFilePath(std::string folder) { m_FilePath = std::move(folder); }
    void setFileFullName(std::string name) { m_FileFullName = std::move(name); }
    // The file's timeline to play; its default one unless set.
    void setTimeline(std::string timeline) { m_Timeline = std::move(timeline); }
    // The reader's resolution scale for the file; that of a machine's animation files unless set.
    void setResolutionScale(float scale) { m_ResolutionScale = scale; }
    void setCurId(int id) { m_CurId = id; }
    int getCurId() const { return m_CurId; }
    void setUseCallbackStatus(bool notifies) { m_UseCallbackStatus = notifies; }
    // Between the timeline's end and the notice.
    void setEndDelay(float seconds) { m_EndDelay = seconds; }
    // If not negative: the last picture is hidden this long after the timeline's end.
    void setHideDelay(float seconds) { m_HideDelay = seconds; }
    void hideView();
    // If not 0: the notice comes this long after play() at the latest, whether the timeline has ended or not
    // (a file that is missing or never ends must not hold up what waits for it).
    void setTimeOut(float seconds) { m_TimeOut = seconds; }

    // `ended` is called along with the notice. The last picture stays until stop(), or its hide delay.
    void play(engine::Callback<> ended = {});
    // The timeline has ended: the notice comes after the end delay.
    void onEndPlay();
    // Called at the timeline's end in place of onEndPlay(), which it is to call.
    void setEndPlay(engine::Callback<> endPlay) { m_EndPlay = std::move(endPlay); }
    // The end delay is over: the notice goes out.
    void onDelayExit();
    void stop();
    // The last play() has come to its notice.
    bool hasEnded() const { return m_HasEnded; }
    engine::Animation* node() const { return m_Node; }

protected:
    // At the end, before the notice: a kind of its own lets go there of what it alone used.
    virtual void BeforeNotice() {}

private:
    void OnTimeOut();

    engine::Animation* m_Node = nullptr;
    std::string m_FilePath;
    std::string m_FileFullName;
    std::string m_Notice = kEndNotice;
    std::string m_Timeline{engine::Animation::kDefaultTimeline};
    engine::Callback<> m_Ended;
    engine::Callback<> m_EndPlay;
    float m_EndDelay = 0.9f;
    float m_HideDelay = -1;
    float m_TimeOut = 0;
    float m_ResolutionScale = slot::kAnimationResolution;
    int m_CurId = 0;
    bool m_UseCallbackStatus = true;
    bool m_HasEnded = false;
};

// Plays symbols one after another in a loop, or one symbol once. It draws nothing, but must be in the scene.
class CSlotIconObserver : public engine::Sprite {
public:
    // Added to the symbol's id in the call at the middle frame.
    static constexpr int kMidFrameMark = 10'000;

    static engine::Ref<CSlotIconObserver> create() { return engine::make<CSlotIconObserver>(); }

    void addSequenceIcon(CSlotIcon* icon) { m_Icons.emplace_back(icon); }
    void startAnimationLoopSequence(float frameTime);
    // Also removes the icons from their parents.
    void stopAnimationLoop();
    bool isLoopingAniNow() const { return m_LoopingAniNow; }

    // Calls back with the symbol's id at the end and, if the sheet is that long, at `midFrame`.
    void startAnimationOnceCallback(CSlotIcon* icon, float frameTime, engine::Callback<int> callback,
                                    int midFrame = -1);

private:
    void PlayNext();

    std::vector<engine::Ref<CSlotIcon>> m_Icons;
    std::size_t m_LoopIndex = 0;
    float m_FrameTime = 0;
    bool m_LoopingAniNow = false;
};
