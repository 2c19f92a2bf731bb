/*
 * Plays animations and tells the caller when they are over. CAniFileObserver shows an animation
 * file, and its normal end and its time-out meet in onDelayExit, which reports once a run.
 * CSlotIconObserver either shows its icons in turn, each scheduling the next, or plays one icon
 * and calls back by frame count.
 */
#include "slot/observers.h"

#include "core/notification_center.h"
#include "core/resource_manager.h"

using namespace engine;

Ref<CAniFileObserver> CAniFileObserver::create(std::string folder, std::string name, std::string notice) {
    return make<CAniFileObserver>(std::move(folder), std::move(name), std::move(notice));
}

void CAniFileObserver::play(Callback<> ended) {
    if (m_FilePath.empty() || m_FileFullName.empty()) return;
    stop();
    // A pending end or time-out of the previous run would otherwise finish this one early. The
    // earlier run's callback is replaced without being called.
    unschedule(&CAniFileObserver::onDelayExit);
    unschedule(&CAniFileObserver::OnTimeOut);
    m_HasEnded = false;
    m_Ended = std::move(ended);
    m_Node = addChild(slot::loadAnimation(m_FileFullName, ResourceManager::applyResourcePath(m_FilePath),
                                          m_ResolutionScale));
    m_Node->setAnchorPoint(kAnchorBottomLeft);
    m_Node->play(m_Timeline, [this] {
        // A set m_EndPlay takes the place of onEndPlay, so the hide and the end delay are then not
        // scheduled here.
        if (m_EndPlay) {
            m_EndPlay();
        } else {
            onEndPlay();
        }
    });
    if (m_TimeOut > 0) scheduleOnce(&CAniFileObserver::OnTimeOut, m_TimeOut);
}

void CAniFileObserver::onEndPlay() {
    // A negative delay leaves the picture up after its end.
    if (m_HideDelay >= 0) scheduleOnce(&CAniFileObserver::hideView, m_HideDelay);
    scheduleOnce(&CAniFileObserver::onDelayExit, m_EndDelay);
}

void CAniFileObserver::stop() {
    unschedule(&CAniFileObserver::hideView);
    removeChild(std::exchange(m_Node, nullptr));
}

void CAniFileObserver::hideView() {
    if (m_Node) m_Node->setVisible(false);
}

void CAniFileObserver::OnTimeOut() {
    unschedule(&CAniFileObserver::onDelayExit);
    if (!m_HasEnded) onDelayExit();
}

void CAniFileObserver::onDelayExit() {
    unschedule(&CAniFileObserver::OnTimeOut);
    if (m_HasEnded) return;
    BeforeNotice();
    TextureCache::instance().purge();
    m_HasEnded = true;
    if (m_UseCallbackStatus) core::post(m_Notice);
    // The member is emptied before the call, so a callback that starts play again keeps the new
    // callback it passes.
    std::exchange(m_Ended, {})();
}

void CSlotIconObserver::startAnimationLoopSequence(float frameTime) {
    if (m_Icons.empty()) return;
    m_LoopingAniNow = true;
    m_LoopIndex = 0;
    m_FrameTime = frameTime;
    PlayNext();
}

void CSlotIconObserver::PlayNext() {
    if (!m_LoopingAniNow) return;
    // The index only grows and the remainder wraps it: three icons play 0, 1, 2, 0.
    CSlotIcon& next = *m_Icons[m_LoopIndex++ % m_Icons.size()];
    for (const auto& icon : m_Icons) {
        icon->StopAnimation();
        icon->setVisible(icon == &next);
    }
    next.StartAnimationOnce(m_FrameTime);
    // 20 frames of 0.05 s hand over to the next icon after 1 s.
    const float seconds = static_cast<float>(next.FrameCount()) * m_FrameTime;
    next.runAction(sequence(delay(seconds), call(this, &CSlotIconObserver::PlayNext)));
}

void CSlotIconObserver::stopAnimationLoop() {
    // Cleared first, so that a PlayNext still to come returns at once. The icons are given up too,
    // and the loop can't restart until there are new ones.
    m_LoopingAniNow = false;
    for (const auto& icon : std::exchange(m_Icons, {})) {
        icon->StopAnimation();
        icon->removeFromParent();
    }
}

// Timed here and not on the icon, so that stopping the icon can't leave the caller waiting.
void CSlotIconObserver::startAnimationOnceCallback(CSlotIcon* icon, float frameTime, Callback<int> callback,
                                                   int midFrame) {
    // The inner lambda copies the callback and the value because it runs after this function has
    // returned.
    const auto callAt = [&](int frame, int value) {
        runAction(sequence(delay(static_cast<float>(frame) * frameTime), call([=] { callback(value); })));
    };
    const int frames = icon->FrameCount();
    icon->StartAnimationOnce(frameTime);
    // A negative or too large midFrame gives no middle call. The added mark lets the callback tell
    // it from the end, which passes the bare id.
    if (midFrame >= 0 && midFrame <= frames) callAt(midFrame, icon->m_Id + kMidFrameMark);
    callAt(frames, icon->m_Id);
}
