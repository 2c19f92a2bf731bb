/*
 * Keeps one count, under one lock, of the work that threads have in hand, so that settleWorkers()
 * can hold a stepped frame until it reaches zero. A waker makes the claim on the sleeper's behalf,
 * and the thread gives it back when it next waits, so no gap opens between the two. Worker adds a
 * queue ordered by due time; its own mutex is taken before the ledger's, and that order must stay.
 */
#include "engine/worker.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

// The count of work in hand. Giving up on that work starts a new round, in which older claims count for
// nothing.
struct Ledger {
    std::mutex mutex;
    std::condition_variable idle;
    std::uint64_t round = 1;
    int claims = 0;
    Duration patience = std::chrono::seconds(5);
    std::vector<Wakeup*> sleepers;
    std::vector<std::function<void()>> mainTasks;

    // Never destroyed, so a thread or static object that ends during exit can still lock it.
    static Ledger& instance() {
        static Ledger& ledger = *new Ledger;
        return ledger;
    }

    // A holder keeps the number of the round it claimed in, so claiming twice in a round counts
    // once. In round 2, a holder left at 1 counts afresh.
    void claim(std::uint64_t& holder) {
        if (std::exchange(holder, round) != round) ++claims;
    }
    void release(std::uint64_t& holder) {
        if (std::exchange(holder, 0) == round && --claims == 0) idle.notify_all();
    }
};

}  // namespace

Busy Busy::begin() {
    Ledger& ledger = Ledger::instance();
    Busy busy;
    const std::lock_guard lock(ledger.mutex);
    ledger.claim(busy.m_round);
    return busy;
}

Busy::Busy(Busy&& other) noexcept : m_round(std::exchange(other.m_round, 0)) {}

Busy& Busy::operator=(Busy&& other) noexcept {
    // Taken before end(), so that moving an object onto itself keeps its claim.
    const std::uint64_t round = std::exchange(other.m_round, 0);
    end();
    m_round = round;
    return *this;
}

void Busy::end() {
    if (m_round == 0) return;
    Ledger& ledger = Ledger::instance();
    const std::lock_guard lock(ledger.mutex);
    ledger.release(m_round);
}

void settleWorkers() {
    Ledger& ledger = Ledger::instance();
    std::unique_lock lock(ledger.mutex);
    if (ledger.claims == 0 || ledger.idle.wait_for(lock, ledger.patience, [&] { return ledger.claims == 0; }))
        return;
    // Holders from the old round may still be at work; their release() no longer matches and can't
    // push the count below zero.
    ++ledger.round;
    ledger.claims = 0;
}

void setSettlePatience(Duration patience) {
    Ledger& ledger = Ledger::instance();
    const std::lock_guard lock(ledger.mutex);
    ledger.patience = patience;
}

void postToMain(std::function<void()> task) {
    Ledger& ledger = Ledger::instance();
    const std::lock_guard lock(ledger.mutex);
    ledger.mainTasks.push_back(std::move(task));
}

void runPostedTasks() {
    Ledger& ledger = Ledger::instance();
    std::unique_lock lock(ledger.mutex);
    // Taken out whole and run unlocked: a task may post another, which then waits for the next
    // call.
    const auto tasks = std::exchange(ledger.mainTasks, {});
    lock.unlock();
    for (const auto& task : tasks) task();
}

Wakeup::~Wakeup() { stop(); }

void Wakeup::wake() {
    const std::lock_guard lock(Ledger::instance().mutex);
    wakeLocked();
}

void Wakeup::wakeLocked() {
    if (m_stopped) return;
    m_woken = true;
    Ledger::instance().claim(m_round);
    m_changed.notify_one();
}

void Wakeup::wakeThoseDue() {
    Ledger& ledger = Ledger::instance();
    const std::lock_guard lock(ledger.mutex);
    for (Wakeup* sleeper : ledger.sleepers) {
        if (sleeper->m_until && *sleeper->m_until <= Clock::uptime()) sleeper->wakeLocked();
    }
}

bool Wakeup::wait(std::optional<Duration> until) {
    Ledger& ledger = Ledger::instance();
    std::unique_lock lock(ledger.mutex);
    const auto roused = [this] { return m_woken || m_stopped; };
    if (!roused() && !(until && *until <= Clock::uptime())) {
        ledger.release(m_round);
        m_until = until;
        ledger.sleepers.push_back(this);
        // A stepped clock doesn't follow real time, so there the thread sleeps without a time-out
        // until wakeThoseDue() finds it in the list.
        if (until && !Clock::isStepped()) {
            m_changed.wait_for(lock, *until - Clock::uptime(), roused);
        } else {
            m_changed.wait(lock, roused);
        }
        std::erase(ledger.sleepers, this);
    }
    m_woken = false;
    return !m_stopped;
}

void Wakeup::stop() {
    Ledger& ledger = Ledger::instance();
    const std::lock_guard lock(ledger.mutex);
    m_stopped = true;
    // The thread may never wait again, so its claim goes now; once m_stopped is set, wakeLocked()
    // makes no new one.
    ledger.release(m_round);
    m_changed.notify_one();
}

void Worker::postAfter(Duration delay, std::function<void()> task) {
    const std::lock_guard lock(m_mutex);
    if (isStopping()) return;
    m_tasks.emplace(Clock::uptime() + delay, std::move(task));
    // Claims before the thread exists, so a settle right after posting already waits for the task.
    m_wakeup.wake();
    if (!m_thread.joinable()) m_thread = std::thread(&Worker::run, this);
}

void Worker::clear() {
    const std::lock_guard lock(m_mutex);
    m_tasks.clear();
}

void Worker::stop() {
    {
        // Under this lock a postAfter() has either started the thread or will refuse. The join
        // stays outside, as run() needs the lock to finish.
        const std::lock_guard lock(m_mutex);
        m_wakeup.stop();
    }
    if (m_thread.joinable()) m_thread.join();
}

void Worker::run() {
    std::optional<Duration> next;
    while (m_wakeup.wait(next)) {
        std::unique_lock lock(m_mutex);
        while (!isStopping() && !m_tasks.empty() && m_tasks.begin()->first <= Clock::uptime()) {
            auto task = m_tasks.extract(m_tasks.begin());
            lock.unlock();
            task.mapped()();
            // Destroys what the task captured while unlocked, since a destructor may post here.
            task = {};
            lock.lock();
        }
        // A task posted after this leaves m_woken set, so the next wait returns at once and the
        // time is worked out anew.
        next = m_tasks.empty() ? std::nullopt : std::optional(m_tasks.begin()->first);
    }
}

}  // namespace engine
