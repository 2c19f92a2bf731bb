#include "engine/scheduler.h"

#include <algorithm>

#include "engine/clock.h"

namespace engine {
namespace {

// Forgives the rounding of times such as 0.1f, which would otherwise cost a frame.
constexpr double kTolerance = 0.01;

}  // namespace

struct Schedulable::Timer {
    ScheduleKey key;
    Callback<float> callback;  // empty once it has ended
    float interval;
    float delay;  // until the first run; 0 from then on
    int repeatsLeft;
    std::uint64_t addedInPass;
    int frames = 0;
    // Frames that the last run came after its time. A repeater keeps time as a clock: every 0.03 s runs
    // on frames 2, 4, 6, 8 and 9 rather than on every second one.
    double lateBy = 0;

    bool answersTo(const ScheduleKey& other) const { return callback && key.matches(other); }
    double framesDue() const { return double{delay > 0 ? delay : interval} * kFramesPerSecond - lateBy; }
    bool isDue() const { return frames + kTolerance >= framesDue(); }
    // Counts the next run from this one's time; one that is more than a run behind lets the rest go.
    void ran() {
        lateBy = std::clamp(frames - framesDue(), 0.0, double{interval} * kFramesPerSecond);
        delay = 0;
    }
};

Schedulable::Schedulable() = default;
Schedulable::~Schedulable() {
    if (m_enlisted) Scheduler::instance().m_enlisted[m_enlistedAt] = nullptr;
}

void Schedulable::addTimer(ScheduleKey key, Callback<float> callback, float interval, int repeat,
                           float delay) {
    const auto known =
        std::ranges::find_if(m_timers, [&](const Timer& timer) { return timer.answersTo(key); });
    if (known != m_timers.end()) {
        known->interval = interval;
        return;
    }
    m_hasEndedTimers |= !callback;
    m_timers.push_back(
        {std::move(key), std::move(callback), interval, delay, repeat, Scheduler::instance().m_pass});
    enlist();
}

void Schedulable::unschedule(const ScheduleKey& key) {
    for (Timer& timer : m_timers) {
        if (!timer.answersTo(key)) continue;
        timer.callback = nullptr;
        m_hasEndedTimers = true;
    }
}

bool Schedulable::isScheduled(const ScheduleKey& key) const {
    return std::ranges::any_of(m_timers, [&](const Timer& timer) { return timer.answersTo(key); });
}

void Schedulable::unscheduleAll() {
    m_wantsUpdate = false;
    for (Timer& timer : m_timers) timer.callback = nullptr;
    m_hasEndedTimers |= !m_timers.empty();
}

void Schedulable::scheduleUpdate() {
    m_wantsUpdate = true;
    enlist();
}

void Schedulable::resume() {
    m_paused = false;
    if (hasWork()) enlist();
}

void Schedulable::enlist() {
    if (m_paused || std::exchange(m_enlisted, true)) return;
    std::vector<Schedulable*>& enlisted = Scheduler::instance().m_enlisted;
    m_enlistedAt = enlisted.size();
    enlisted.push_back(this);
}

bool Schedulable::hasWork() const { return m_wantsUpdate || !m_timers.empty(); }

void Schedulable::runTimers(std::uint64_t pass) {
    // By index, since callbacks add timers; they remove none, but only empty them.
    for (std::size_t i = 0; i < m_timers.size() && !m_paused; ++i) {
        Timer& timer = m_timers[i];
        if (!timer.callback || timer.addedInPass == pass) continue;
        ++timer.frames;
        if (!timer.isDue()) continue;

        const Callback<float> callback = timer.callback;
        timer.ran();
        if (timer.repeatsLeft >= 0 && timer.repeatsLeft-- == 0) {
            timer.callback = nullptr;
            m_hasEndedTimers = true;
        }
        callback(std::exchange(timer.frames, 0) * kFrameSeconds);
    }
    if (!std::exchange(m_hasEndedTimers, false)) return;
    std::erase_if(m_timers, [](const Timer& timer) { return !timer.callback; });
}

Scheduler& Scheduler::instance() {
    static Scheduler& scheduler = *new Scheduler;
    return scheduler;
}

namespace {

// One pass of a tick: the objects it wants, and what it does to each.
template <class Wants, class Does>
struct Pass {
    Wants wants;
    Does does;
};
template <class Wants, class Does>
Pass(Wants, Does) -> Pass<Wants, Does>;

}  // namespace

// Holds each object only while its pass works on it: most of those enlisted have nothing to do in a given
// one.
template <class Step>
void Scheduler::forEachAwake(Step step) {
    for (std::size_t i = 0, count = m_enlisted.size(); i < count; ++i) {
        Schedulable* object = m_enlisted[i];
        if (!object || object->m_paused || !step.wants(*object)) continue;
        const Ref<Schedulable> held = object;
        step.does(*object);
    }
}

void Scheduler::tick() {
    ++m_pass;
    forEachAwake(Pass{[](const Schedulable& object) { return object.m_hasActions; },
                      [](Schedulable& object) { object.runActions(); }});
    forEachAwake(Pass{[](const Schedulable& object) { return object.m_wantsUpdate; },
                      [](Schedulable& object) { object.update(kFrameSeconds); }});
    forEachAwake(Pass{[](const Schedulable& object) { return !object.m_timers.empty(); },
                      [this](Schedulable& object) { object.runTimers(m_pass); }});
    ++m_pass;

    std::size_t kept = 0;
    for (Schedulable* object : m_enlisted) {
        if (!object) continue;
        object->m_enlisted = !object->m_paused && object->hasWork();
        if (!object->m_enlisted) continue;
        object->m_enlistedAt = kept;
        m_enlisted[kept++] = object;
    }
    m_enlisted.resize(kept);
}

}  // namespace engine
