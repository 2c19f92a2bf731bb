// Background threads that stepped mode can follow. A stepped frame begins by waiting until no work is in
// hand, so a reply or a download always arrives in the same frame, however slow the machine.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/clock.h"

namespace engine {

// Stands for a piece of work in hand, such as a request that awaits its reply. Movable, for any thread.
class Busy {
public:
    Busy() = default;  // stands for nothing
    static Busy begin();
    Busy(Busy&& other) noexcept;
    Busy& operator=(Busy&& other) noexcept;
    ~Busy() { end(); }

    void end();
    explicit operator bool() const { return m_round != 0; }

private:
    std::uint64_t m_round = 0;
};

// Waits until no work is in hand. Work that outlasts the patience (real time; a peer that stays silent) is
// not waited for again, so the stepped clock runs on to its time-out.
void settleWorkers();
void setSettlePatience(Duration patience);

// Runs the task on the main thread at the start of the next frame, in the order of posting.
void postToMain(std::function<void()> task);
void runPostedTasks();

// What one thread sleeps on. That thread counts as busy from being woken until it waits again.
class Wakeup {
public:
    Wakeup() = default;
    ~Wakeup();

    // Remembered if the thread is not waiting just now.
    void wake();
    // Until wake(), stop() or the given Clock::uptime(). False once stopped.
    bool wait(std::optional<Duration> until = {});
    bool waitFor(Duration time) { return wait(Clock::uptime() + time); }
    // Ends this wait and every later one.
    void stop();
    bool isStopped() const { return m_stopped; }

private:
    friend class Clock;

    static void wakeThoseDue();
    void wakeLocked();

    std::condition_variable m_changed;
    std::optional<Duration> m_until;
    std::uint64_t m_round = 0;
    bool m_woken = false;
    std::atomic<bool> m_stopped = false;
};

// A thread, started with its first task, that runs tasks one after another.
class Worker {
public:
    Worker() = default;
    ~Worker() { stop(); }

    void post(std::function<void()> task) { postAfter({}, std::move(task)); }
    void postAfter(Duration delay, std::function<void()> task);
    // Drops the tasks that have not begun.
    void clear();
    // For good; waits for the running task, which should watch isStopping() if it is long.
    void stop();
    bool isStopping() const { return m_wakeup.isStopped(); }

private:
    void run();

    std::mutex m_mutex;
    std::multimap<Duration, std::function<void()>> m_tasks;
    Wakeup m_wakeup;
    std::thread m_thread;
};

}  // namespace engine
