/*
 * Reads the options, builds one driver and then answers standard input line by line until the
 * input ends or the driver has quit. Each answer is written before the next line is read, so a
 * caller can work in lockstep over a pipe. An exception that escapes a command is first answered
 * as an error, then rethrown to the handler of main, which logs it and returns failure.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "app/window.h"
#include "drive/driver.h"
#include "drive/protocol.h"
#include "engine/core/log.h"

namespace drive {
namespace {

glm::ivec2 ParseSize(const std::string& text) {
    glm::ivec2 size;
    char extra = 0;
    // The last conversion catches whatever follows the second number: "540x960" gives two
    // conversions and passes, "540x960p" gives three and is refused. Five digits at most can't
    // overflow an int.
    const bool isPair = std::sscanf(text.c_str(), "%5dx%5d%c", &size.x, &size.y, &extra) == 2;
    if (!isPair || std::min(size.x, size.y) < 16 || std::max(size.x, size.y) > engine::Image::kMaxSide) {
        throw DriveError("--size: expected a size such as 540x960, found '" + text + "'");
    }
    return size;
}

// A signal ends the wait for the next line, and so the input.
void QuitOnSignals() {
    struct sigaction action {};
    // No SA_RESTART is set, so a blocked read is broken off, not resumed. A handler may only make
    // async-signal-safe calls, and close is one.
    action.sa_handler = [](int) { close(STDIN_FILENO); };
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void Serve(Driver& driver) {
    for (std::string line; !driver.HasQuit() && std::getline(std::cin, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            std::cout << Answer(driver, line) << std::endl;
        } catch (const std::exception& error) {
            // Answer deals with DriveError itself, so this is for other faults.
            std::cout << ErrorAnswer(error.what()) << std::endl;
            throw;
        }
    }
    // Needed when the input simply ends without a quit command.
    driver.Quit();
}

}  // namespace
}  // namespace drive

int main(int argc, char** argv) try {
    drive::Driver::Options options;
    std::filesystem::path profile;
    std::string now;
    std::string size = "540x960";
    CLI::App commandLine("Plays Breakaway Dash without a window: one command per line in, one line of JSON out.",
                         "breakaway-drive");
    commandLine.add_option("--profile", profile, "The folder of the saved game and the settings")->type_name("DIR");
    commandLine.add_option("--data", options.dataFolders.front(), "The game's data")->check(CLI::ExistingDirectory);
    commandLine.add_option("--seed", options.seed, "The seed of every random draw");
    commandLine.add_option("--now", now, "Pins the wall clock, such as 2030-01-01T12:00:00Z");
    commandLine.add_option("--size", size, "The size of a shot")->capture_default_str();
    CLI11_PARSE(commandLine, argc, argv);

    options.folders = app::ProfileFolders(profile);
    if (!now.empty()) options.now = drive::ParseInstant(now);
    options.size = drive::ParseSize(size);
    options.languages = app::SystemLanguages();
    engine::SetLogThreshold(engine::LogLevel::Info);
    drive::QuitOnSignals();

    drive::Driver driver(options);
    drive::Serve(driver);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    engine::LogError("{}", error.what());
    return EXIT_FAILURE;
}
