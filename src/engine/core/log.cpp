/*
 * Prints lines to standard error and passes them to listeners. One mutex guards the threshold, the
 * list and the calls to listeners, so a line is finished before another thread's begins.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Log {
    // Recursive so that a listener can itself log from its callback without locking itself out.
    std::recursive_mutex mutex;
    LogLevel threshold = LogLevel::Warning;
    std::vector<const LogListener::Callback*> listeners;
};

Log& TheLog() {
    static Log log;
    return log;
}

std::string_view Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void WriteLog(LogLevel level, std::string_view message) {
    Log& log = TheLog();
    const std::scoped_lock lock(log.mutex);
    if (level >= log.threshold && level != LogLevel::Exception) {
        std::fputs(fmt::format("{}{}\n", Prefix(level), message).c_str(), stderr);
    }
    for (const auto* listener : log.listeners) (*listener)(level, message);
}

void SetLogThreshold(LogLevel level) {
    const std::scoped_lock lock(TheLog().mutex);
    TheLog().threshold = level;
}

LogListener::LogListener(Callback callback) : callback(std::move(callback)) {
    const std::scoped_lock lock(TheLog().mutex);
    TheLog().listeners.push_back(&this->callback);
}

LogListener::~LogListener() {
    // Waits for a call in progress on another thread, so the callback isn't destroyed while it
    // runs.
    const std::scoped_lock lock(TheLog().mutex);
    std::erase(TheLog().listeners, &callback);
}

}  // namespace engine
