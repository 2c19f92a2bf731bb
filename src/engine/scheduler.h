// Calls made later or again, counted in frames. They belong to their object and end with it.
//
//     scheduleOnce(&CHarbour::ShowPayoutResult, 0.7f);
//     schedule(&CHarbour::CountUp);             // every frame
//     after(0.3f, [this] { PlayStopSound(); });
//
// A member callback takes the seconds since it last ran, or nothing. An object has one schedule for each:
// asking again neither adds another nor restarts it, though a repeating one takes the new interval.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

// Tells an object's schedules apart: a member function, or a name for a lambda.
class ScheduleKey {
public:
    ScheduleKey() = default;  // equal to no other
    ScheduleKey(const char* name) : m_name(name) {}
    // Kept in place: a key is made for every look-up, often in every frame.
    template <class Owner, class Function>
    ScheduleKey(Function Owner::*member) : m_isMember(true) {
        static_assert(sizeof member <= sizeof m_member);
        std::memcpy(m_member.data(), &member, sizeof member);
    }

    bool matches(const ScheduleKey& other) const {
        if (m_isMember != other.m_isMember) return false;
        return m_isMember ? m_member == other.m_member : !m_name.empty() && m_name == other.m_name;
    }

private:
    std::array<unsigned char, 2 * sizeof(void*)> m_member{};
    bool m_isMember = false;
    std::string m_name;
};

// The base of nodes, and of any other object that needs frames.
class Schedulable : public Object {
public:
    static constexpr int kForever = -1;

    ~Schedulable() override;

    // Runs `repeat` + 1 times: first after `delay` if there is one, then every `interval`.
    template <class Owner, class Function>
    void schedule(Function Owner::*member, float interval = 0, int repeat = kForever, float delay = 0) {
        addTimer(member, bind(member), interval, repeat, delay);
    }
    void schedule(const char* name, float interval, Callback<float> callback) {
        addTimer(name, std::move(callback), interval, kForever, 0);
    }
    // May be asked for again from its own callback. With no delay it runs in the next frame.
    template <class Owner, class Function>
    void scheduleOnce(Function Owner::*member, float delay = 0) {
        addTimer(member, bind(member), 0, 0, delay);
    }
    void scheduleOnce(const char* name, float delay, Callback<float> callback) {
        addTimer(name, std::move(callback), 0, 0, delay);
    }
    // A one-shot without a key: each call adds one, and only unscheduleAll() takes it back.
    void after(float delay, Callback<float> callback) { addTimer({}, std::move(callback), 0, 0, delay); }

    void unschedule(const ScheduleKey& key);
    bool isScheduled(const ScheduleKey& key) const;
    // The frame update too.
    void unscheduleAll();

    // update() runs every frame, after all actions and before all other schedules.
    void scheduleUpdate();
    void unscheduleUpdate() { m_wantsUpdate = false; }
    bool isUpdateScheduled() const { return m_wantsUpdate; }
    virtual void update(float /*dt*/) {}

    // Holds this object's schedules, and a node's actions, where they are. Its children go on.
    void pause() { m_paused = true; }
    void resume();
    bool isPaused() const { return m_paused; }

protected:
    Schedulable();

    // Has the scheduler look at this object from the next pass on, for as long as it has work.
    void enlist();
    virtual bool hasWork() const;
    virtual void runActions() {}

private:
    friend class Scheduler;
    struct Timer;

    template <class Owner, class Function>
    Callback<float> bind(Function Owner::*member) {
        return [owner = static_cast<Owner*>(this), member](float dt) { invokeOn(owner, member, dt); };
    }
    void addTimer(ScheduleKey key, Callback<float> callback, float interval, int repeat, float delay);
    void runTimers(std::uint64_t pass);

    std::vector<Timer> m_timers;
    std::size_t m_enlistedAt = 0;  // its place in the scheduler's list, while m_enlisted
    bool m_wantsUpdate = false;
    bool m_paused = false;
    bool m_enlisted = false;
    bool m_hasEndedTimers = false;  // some of m_timers have ended, for the next runTimers() to drop

protected:
    // Kept by a node while it has actions to run, so that the scheduler's pass of actions can pass over the
    // others.
    bool m_hasActions = false;
};

class Scheduler {
public:
    static Scheduler& instance();

    // One frame: every action, then every update(), then every schedule that is due.
    void tick();

private:
    friend class Schedulable;

    template <class Step>
    void forEachAwake(Step step);

    // Those that had or may have work in this tick; one destroyed meanwhile leaves a null in its place.
    std::vector<Schedulable*> m_enlisted;
    std::uint64_t m_pass = 0;  // moves on around every tick: a schedule added in one starts with the next
};

}  // namespace engine
