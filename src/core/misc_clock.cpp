// CMiscFunc: the clock and the draws.
#include <cinttypes>

#include "core/deadline.h"
#include "core/misc_func.h"
#include "engine/clock.h"
#include "engine/format.h"

namespace {

constexpr std::int64_t kMsPerSecond = 1000;

// 0 means that the run has not been timed yet.
std::int64_t runTick = 0;
// Shared by both kinds of code, so that two made within the same second still differ.
std::int64_t codeSequence = 0;

}  // namespace

std::int64_t CMiscFunc::GetCurretMiliTime() { return engine::Clock::milliseconds(); }

int CMiscFunc::GetLocalTime() { return static_cast<int>(GetCurretMiliTime() / kMsPerSecond); }

double CMiscFunc::GetTimer(bool inSeconds) {
    // The start is cut to a whole second. If the first call comes at 5,700 ms, it returns 700 ms
    // or 0 s, and the seconds turn to 1 at 6,000 ms, only 300 ms later.
    static const std::int64_t startSecond = GetCurretMiliTime() / kMsPerSecond;
    const std::int64_t elapsed = GetCurretMiliTime() - startSecond * kMsPerSecond;
    return static_cast<double>(inSeconds ? elapsed / kMsPerSecond : elapsed);
}

bool CMiscFunc::calculateDay(std::int64_t fromMs, std::int64_t toMs, float days) {
    // Part days count too: 0.5 needs 43,200,000 ms.
    return static_cast<float>(toMs - fromMs) >= days * 24 * 3600 * kMsPerSecond;
}

std::int64_t CMiscFunc::InitRunTime() { return runTick = GetCurretMiliTime(); }

std::int64_t CMiscFunc::GetRunTime() {
    // The first call starts the timing itself and returns 0.
    if (runTick != 0) return GetCurretMiliTime() - runTick;
    InitRunTime();
    return 0;
}

int CMiscFunc::SafeGetTimerNetwork() {
    static std::int64_t lastTick = -1;
    static std::int64_t offset = 0;
    const auto now = static_cast<std::int64_t>(GetTimer(false));
    // A tick of 0 would add nothing to the offset below, and repeated calls would then return the
    // same number.
    const std::int64_t tick = now == 0 ? 1 : now;
    // When the clock has not moved on, the last tick is added for good. Ticks of 500, 500 and 501
    // return 500, 1000 and 1001, so the result can run well ahead of real time.
    if (tick <= lastTick) offset += lastTick;
    lastTick = tick;
    return static_cast<int>(tick + offset);
}

int CMiscFunc::SafeRandom() {
    return core::random().mixed([] { return static_cast<std::int64_t>(GetTimer(false)); });
}

double CMiscFunc::SafeRandomDouble() {
    const int first = core::random().next();
    const int second = core::random().next();
    const double value = static_cast<double>(core::random().next()) / core::Random::kMax;
    return first == second ? value + GetTimer(false) : value;
}

std::string CMiscFunc::GenerateUniqueCode(std::int64_t userIndex) {
    return engine::format("%" PRId64 "_%" PRId64 "_%.0f_%d", userIndex, codeSequence++, GetTimer(true),
                          SafeRandom());
}

std::string CMiscFunc::GenerateShareUniqueCode(std::int64_t userIndex) {
    // Only the last digit of the user index goes in: 12345 contributes 5.
    return engine::format("M_%" PRId64 "%" PRId64 "%.0f%d", userIndex % 10, codeSequence++, GetTimer(true),
                          SafeRandom());
}

namespace core {
namespace {

std::int64_t currentSecond() { return static_cast<std::int64_t>(CMiscFunc::GetTimer(true)); }

// The server names the seconds; this keeps absurd ones from overflowing.
constexpr std::int64_t kLongestCountdown = std::int64_t{1} << 53;

}  // namespace

// The deadline is a second on GetTimer's scale, so it means nothing in another run. A negative
// wait gives one already past, for which secondsLeft() returns 0.
Deadline Deadline::in(std::int64_t seconds) {
    return {currentSecond() + std::clamp(seconds, -kLongestCountdown, kLongestCountdown)};
}

std::int64_t Deadline::secondsLeft() const { return std::max<std::int64_t>(at - currentSecond(), 0); }

}  // namespace core
