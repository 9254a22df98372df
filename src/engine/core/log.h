#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace engine {

// An Exception is one that broke off a frame. Only listeners hear of it: printing it is left to whoever catches it.
enum class LogLevel { Info, Warning, Error, Exception };

// Writes one line to standard error. Safe on any thread.
void WriteLog(LogLevel level, std::string_view message);
// Lines below this level are not printed (a LogListener still hears them).
void SetLogThreshold(LogLevel level);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Hears every line for as long as it lives, on the thread that wrote the line, one line at a time.
class LogListener {
public:
    using Callback = std::function<void(LogLevel, std::string_view)>;

    explicit LogListener(Callback callback);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    Callback callback;
};

}  // namespace engine
