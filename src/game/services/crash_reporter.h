#pragma once

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "game/prelude.h"

namespace game {

// Keeps a session's first exception in a file, and posts it to the setting crashReports.address in the next. It does
// nothing until initExceptionHandling is called, which the game doesn't do.
class CrashReporter final : public Component {
public:
    void initExceptionHandling();
    void HandleLog(std::string_view condition, std::string_view stackTrace, LogLevel type);
    // Deletes the file once the service has taken the message.
    Routine sendPasteBin(std::string message);

private:
    bool messageSent = false;  // this session's exception is in the file
    std::optional<LogListener> listener;
};

}  // namespace game
