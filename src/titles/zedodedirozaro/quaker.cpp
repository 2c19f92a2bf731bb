/*
 * Shakes a batch of sprites about fixed points and sets each back on its point when its time is
 * up. A batch is built by initialize, then addClip for each sprite, then playQuake, which starts a
 * timer. Each tick first ends or activates clips by the clock and then moves the active ones; the
 * last to end stops the timer and empties the batch.
 */
#include "titles/zedodedirozaro/quaker.h"

#include "core/random.h"
#include "slot/room.h"

using namespace engine;

namespace {

constexpr float kTick = 0.01f;

}  // namespace

Ref<CClipQuaker> CClipQuaker::create() {
    auto quaker = make<CClipQuaker>();
    return quaker->init() ? quaker : nullptr;
}

bool CClipQuaker::init() {
    initialize();
    return true;
}

void CClipQuaker::initialize() {
    m_IsPlaying = false;
    m_CurrentClip = nullptr;
    m_Clips = {};
    m_ClipCount = 0;
    m_Elapsed = 0;
    m_EndedCount = 0;
}

int CClipQuaker::addClip(Sprite* clip, int x, int y, float delay, float duration) {
    // A full list refuses the sprite with -1; otherwise the result is its index in the batch.
    if (m_ClipCount == kMostClips) return -1;
    const int index = m_ClipCount++;
    m_Clips[index] = make<CQuakeClipInfo>(index, clip, x, y, nullptr, delay, duration, false);
    return index;
}

void CClipQuaker::playQuake() {
    m_StartTime = slot::nowMs();
    m_Elapsed = 0;
    for (int i = 0; i < m_ClipCount; ++i) {
        CQuakeClipInfo& info = *m_Clips[i];
        if (!info.getClip()) return;
        if (info.m_Delay == 0) info.m_Active = true;
    }
    m_IsPlaying = true;
    schedule(&CClipQuaker::nextQuake, kTick);
}

void CClipQuaker::nextQuake() {
    if (!m_IsPlaying) return;
    // Read from the clock, not summed from ticks, so late ticks don't lengthen the quake.
    m_Elapsed = static_cast<float>(slot::nowMs() - m_StartTime) / 1000;
    // Ending the last clip empties the list inside this loop, so the playing flag is tested before
    // each further entry is read.
    for (int i = 0; i < m_ClipCount && m_IsPlaying; ++i) {
        CQuakeClipInfo& info = *m_Clips[i];
        if (!info.getClip()) continue;
        if (!info.m_Active) {
            info.m_Active = m_Elapsed >= info.m_Delay;
        } else if (m_Elapsed >= info.m_Delay + info.m_Duration) {
            quakeEndIcon(i);
        }
    }
    quake();
}

void CClipQuaker::quakeEndIcon(int index) {
    CQuakeClipInfo& info = *m_Clips[index];
    m_CurrentClip = info.getClip();
    m_CurrentX = info.m_X;
    m_CurrentY = info.m_Y;
    m_CurrentClip->setPosition({static_cast<float>(m_CurrentX), static_cast<float>(m_CurrentY)});
    info.m_Active = false;
    // Marks the entry as done, so later ticks pass over it and it is counted once.
    info.m_Clip = nullptr;
    m_CurrentClip = nullptr;
    if (++m_EndedCount < m_ClipCount) return;
    unschedule(&CClipQuaker::nextQuake);
    // Destroys the entries, so info must not be used after this.
    initialize();
}

void CClipQuaker::quake() {
    for (int i = 0; i < m_ClipCount; ++i) {
        const CQuakeClipInfo& info = *m_Clips[i];
        Sprite* clip = info.getClip();
        if (!clip || !info.m_Active) continue;
        // Offsets run from -kReach to kReach - 1 and are added to the fixed point, not the last
        // position, so the sprite never drifts.
        const int dx = static_cast<int>(core::random().next() % (2 * kReach)) - kReach;
        const int dy = static_cast<int>(core::random().next() % (2 * kReach)) - kReach;
        clip->setPosition({static_cast<float>(info.m_X + dx), static_cast<float>(info.m_Y + dy)});
    }
}

Ref<CClipTweener> CClipTweener::create() {
    auto holder = make<CClipTweener>();
    return holder->init() ? holder : nullptr;
}
