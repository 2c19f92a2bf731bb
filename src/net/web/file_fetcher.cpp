/*
 * Runs downloads on a worker and gives their outcome back on the main thread. fetch() returns the
 * owning ticket and leaves the worker a weak claim; attempt() reuses a file or calls transfer(),
 * posts itself again after a failure while attempts remain, and at last posts the callback. Once
 * the ticket is dropped the claim expires, and the job ends without a call.
 */
#include "net/web/file_fetcher.h"

#include "core/user_info.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"

namespace net {
namespace {

// The address of the player's own picture holds the id that signs them in.
std::string withoutUserId(std::string url) {
    const std::string& id = CUserInfo::sharedInstance()->m_UserId;
    // An empty id would match at position 0 and put the stars in front of the address.
    const std::size_t at = id.empty() ? std::string::npos : url.find(id);
    return at == std::string::npos ? url : url.replace(at, id.size(), "***");
}

}  // namespace

FileFetcher::Ticket FileFetcher::fetch(Job job, Done done) {
    engine::logInfo("server url %s", withoutUserId(job.url).c_str());
    engine::logInfo("local  url %s", job.path.c_str());
    auto ticket = std::make_shared<Done>(std::move(done));
    m_worker.post([this, job = std::move(job), claim = Claim(ticket)] { attempt(job, claim); });
    return ticket;
}

void FileFetcher::attempt(Job job, const Claim& claim) {
    if (claim.expired()) return;
    bool succeeded = false;
    if (job.attempts < kMaxAttempts) {
        // Reusing a file counts too. From 0, two failures are retried and the third is reported
        // with attempts at 3; a job that comes in with 3 fails untried.
        ++job.attempts;
        std::error_code ignored;
        const bool reused = job.reuseFile && std::filesystem::exists(job.path, ignored);
        if (reused) engine::logInfo("test testurl 1: %s", withoutUserId(job.url).c_str());
        succeeded = reused || transfer(job, claim);
    }
    if (!succeeded && job.attempts < kMaxAttempts) {
        m_worker.postAfter(kRetryDelay, [this, job, claim] { attempt(job, claim); });
        return;
    }
    // Only the main thread takes hold of the ticket, so only it ever destroys the callback.
    engine::postToMain([job, claim, succeeded] {
        // The local hold keeps the callback alive while it runs, even if it drops its own ticket.
        if (const Ticket done = claim.lock()) (*done)(job, succeeded);
    });
}

bool FileFetcher::transfer(const Job& job, const Claim& claim) const {
    if (job.path.empty()) return false;
    const engine::HttpResponse response =
        engine::fetch({.url = job.url,
                       .headers = {"User-Agent: " + m_userAgent},
                       .onProgress = [&](std::int64_t, std::int64_t) { return !claim.expired(); }});
    if (response.succeeded()) return engine::writeFileAtomically(job.path, response.body);
    // A cancelled job leaves an existing file alone.
    if (claim.expired()) return false;

    engine::logWarning("Download of %s failed: HTTP %d %s", job.path.c_str(), response.status,
                       response.error.c_str());
    std::error_code ignored;
    std::filesystem::remove(job.path, ignored);  // an older copy must not pass for the answer
    return false;
}

}  // namespace net
