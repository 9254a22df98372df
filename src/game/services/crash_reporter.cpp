/*
 * Writes a logged exception to a file, and posts what an earlier session left there as a form. The
 * file is what links two sessions: HandleLog writes it, initExceptionHandling reads it, and
 * sendPasteBin deletes it after a successful reply.
 */
#include "game/services/crash_reporter.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/net/http.h"
#include "engine/storage/settings.h"
#include "game/services/app_event_handler_data.h"

namespace game {
namespace {

std::filesystem::path CrashFile() {
    return App().folders.saved / "crashexceptions.txt";
}

std::optional<std::string> ReadCrashFile() {
    const std::ifstream file(CrashFile());
    // No file gives nullopt, while an empty file gives an empty string, which still counts as a
    // report.
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

FormFields PasteOf(const std::string& message) {
    const AppEventHandlerData& edition = *AppEventHandlerData::Instance();
    return {{"api_option", "paste"},
            {"api_dev_key", Setting("crashReports.developerKey").Text()},
            {"api_paste_private", "1"},
            {"api_paste_name",
             fmt::format("Crash Report - {} v{} platform = Android", edition.GameName(), edition.BundleVersion())},
            {"api_paste_expire_date", "1M"},
            {"api_paste_code", message},
            {"api_user_key", Setting("crashReports.userKey").Text()}};
}

}  // namespace

REGISTER_COMPONENT(CrashReporter);

void CrashReporter::initExceptionHandling() {
    // A thrown exception carries no stack trace.
    listener.emplace([this](LogLevel level, std::string_view line) { HandleLog(line, {}, level); });
    if (std::optional<std::string> report = ReadCrashFile()) StartRoutine(sendPasteBin(std::move(*report)));
}

void CrashReporter::HandleLog(std::string_view condition, std::string_view stackTrace, LogLevel type) {
    // The exchange is reached only for exceptions, so ordinary log lines don't use up the
    // session's one report.
    if (type != LogLevel::Exception || std::exchange(messageSent, true)) return;
    // Opening the file empties it, so a report still waiting there is replaced.
    std::ofstream(CrashFile()) << fmt::format("Exception: {}\n{}", condition, stackTrace);
}

// Takes the message by value, so that the routine owns it across the frames it waits.
Routine CrashReporter::sendPasteBin(std::string message) {
    const std::string address = Setting("crashReports.address").Text();
    // Without an address the file stays, and a later session can still post it.
    if (address.empty()) co_return;
    const HttpTask post(HttpRequest::PostForm(address, PasteOf(message)));
    while (!post.IsDone()) co_await NextFrame();

    const HttpResponse& reply = post.Response();
    LogInfo("{}", reply.Succeeded() ? reply.body : reply.error);
    // A newer report may have taken the file meanwhile.
    std::error_code ignored;
    // The error code keeps a failed removal from throwing.
    if (reply.Succeeded() && ReadCrashFile() == message) std::filesystem::remove(CrashFile(), ignored);
}

}  // namespace game
