// The worker behind both downloaders. A file appears whole or not at all, and a failing address lets the
// others pass while it waits for its next attempt.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/worker.h"

namespace net {

class FileFetcher {
public:
    static constexpr int kMaxAttempts = 3;
    static constexpr engine::Duration kRetryDelay = std::chrono::milliseconds(500);

    struct Job {
        std::string url;
        std::string path;
        bool reuseFile = true;
        int attempts = 0;  // made so far
    };
    using Done = std::function<void(const Job& job, bool succeeded)>;
    // Dropping it cancels the job.
    using Ticket = std::shared_ptr<Done>;

    explicit FileFetcher(std::string userAgent) : m_userAgent(std::move(userAgent)) {}

    // Main thread, as is the call of `done`.
    [[nodiscard]] Ticket fetch(Job job, Done done);

private:
    using Claim = Ticket::weak_type;

    void attempt(Job job, const Claim& claim);
    bool transfer(const Job& job, const Claim& claim) const;

    const std::string m_userAgent;
    engine::Worker m_worker;
};

}  // namespace net
