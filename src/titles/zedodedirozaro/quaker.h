// A small shaker of sprites: each registered sprite trembles within two points of its place for its own
// window of time, and is put back there when the window ends.
#pragma once

#include <array>
#include <cstdint>

#include "engine/sprite.h"

class CQuakeClipInfo : public engine::Object {
public:
    CQuakeClipInfo(int index, engine::Sprite* clip, int x, int y, engine::Node* parent, float delay,
                   float duration, bool active)
        : m_Index(index),
          m_Clip(clip),
          m_X(x),
          m_Y(y),
          m_Parent(parent),
          m_Delay(delay),
          m_Duration(duration),
          m_Active(active) {}

    engine::Sprite* getClip() const { return m_Clip.get(); }

    int m_Index;
    engine::Ref<engine::Sprite> m_Clip;  // none once its window has ended
    int m_X;
    int m_Y;
    engine::Node* m_Parent;  // the caller's; never read here
    float m_Delay;           // seconds after the start at which the window opens
    float m_Duration;
    bool m_Active;
};

class CClipQuaker : public engine::Sprite {
public:
    static constexpr int kMostClips = 15;
    static constexpr int kReach = 2;  // points either way

    static engine::Ref<CClipQuaker> create();

    virtual bool init();
    void initialize();
    // The record's index, or -1 once the list is full.
    int addClip(engine::Sprite* clip, int x, int y, float delay, float duration);
    void playQuake();
    void nextQuake();
    void quakeEndIcon(int index);
    void quake();

    bool isPlaying() const { return m_IsPlaying; }
    int clipCount() const { return m_ClipCount; }

private:
    engine::Sprite* m_CurrentClip = nullptr;
    std::array<engine::Ref<CQuakeClipInfo>, kMostClips> m_Clips;
    int m_ClipCount = 0;
    int m_CurrentX = 0;
    int m_CurrentY = 0;
    bool m_IsPlaying = false;
    // On the program clock, in milliseconds: the seconds since then are counted from whole milliseconds, so
    // that a window of 0.3 s ends on the tick at which 0.3 s have passed however long the program has run.
    std::int64_t m_StartTime = 0;
    float m_Elapsed = 0;
    int m_EndedCount = 0;
};

// An empty sprite that holds a place on the menu picture.
class CClipTweener : public engine::Sprite {
public:
    static engine::Ref<CClipTweener> create();

    virtual bool init() { return true; }
};
