/*
 * Formats printf-style messages and hands them to the sink if one is set, or else to standard
 * error. The three public functions differ only in the level they pass to Log::write(), where one
 * mutex guards both the sink and the output.
 */
#include "engine/log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/format.h"

namespace engine {
namespace {

struct Log {
    std::mutex mutex;
    LogSink sink;
    bool verbose = std::getenv("VELMORA_VERBOSE") != nullptr;

    static Log& instance() {
        // Never deleted, so code that runs during static destruction can still log.
        static Log& log = *new Log;
        return log;
    }

    [[gnu::format(printf, 3, 0)]] void write(LogLevel level, const char* pattern, std::va_list arguments) {
        constexpr const char* kPrefixes[] = {"", "warning: ", "error: "};
        // Held while the sink runs, which keeps lines from overlapping. A sink must therefore not
        // log or call setLogSink() itself: the mutex isn't recursive.
        const std::lock_guard lock(mutex);
        if (sink) {
            sink(level, formatList(pattern, arguments));
        } else if (verbose || level != LogLevel::Info) {
            std::fprintf(stderr, "%s%s\n", kPrefixes[static_cast<int>(level)],
                         formatList(pattern, arguments).c_str());
        }
    }
};

}  // namespace

void logInfo(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    Log::instance().write(LogLevel::Info, pattern, arguments);
    va_end(arguments);
}

void logWarning(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    Log::instance().write(LogLevel::Warning, pattern, arguments);
    va_end(arguments);
}

void logError(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    Log::instance().write(LogLevel::Error, pattern, arguments);
    va_end(arguments);
}

void setLogSink(LogSink sink) {
    Log& log = Log::instance();
    const std::lock_guard lock(log.mutex);
    log.sink = std::move(sink);
}

}  // namespace engine
