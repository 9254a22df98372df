/*
 * Command line program that serves a store folder until a signal ends it. Without a folder
 * argument it works on a temporary copy of the sample. SIGINT, SIGTERM and SIGHUP are awaited
 * rather than left to kill the process, so the server's and the copy's destructors still run.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "cloud-store/server.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the sample, so that nothing a client saves ends up among the sources.
class SampleCopy {
public:
    SampleCopy() {
        // mkdtemp replaces the X's in place, hence a string that can be changed.
        std::string pattern = fs::temp_directory_path() / "cloud-store-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder can be made");
        folder = pattern;
        fs::copy(CLOUD_STORE_SAMPLE, folder, fs::copy_options::recursive);
    }
    ~SampleCopy() {
        // Taking the error code keeps remove_all from throwing out of a destructor.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // A second owner would remove the folder under the first.
    SampleCopy(const SampleCopy&) = delete;
    SampleCopy& operator=(const SampleCopy&) = delete;

    fs::path folder;
};

void ServeUntilSignalled(const fs::path& folder, int port) {
    // Blocked before the server's threads begin, so that only this one takes them.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int each : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, each);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const cloud_store::Server server(folder, port);
    fmt::print("Serving {} at {}\n", folder.string(), server.Address());
    // Output to a pipe is buffered, and sigwait may block for long, so a waiting script would not
    // see the address.
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
}

}  // namespace

int main(int argc, char** argv) try {
    CLI::App options("A small cloud object store for the game's promotions. It listens on this machine only.");
    std::string folder;
    int port = 8642;
    options
        .add_option("folder", folder, "Where the rows and files are kept; without one, a throwaway copy of the sample")
        ->check(CLI::ExistingDirectory);
    options.add_option("--port", port, "0 takes any that is free")->check(CLI::Range(0, 65535))->capture_default_str();
    CLI11_PARSE(options, argc, argv);

    // Declared out here so that the copy outlives the server; it is filled only when no folder was
    // given.
    std::optional<SampleCopy> sample;
    ServeUntilSignalled(folder.empty() ? sample.emplace().folder : fs::path(folder), port);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::fprintf(stderr, "cloud-store: %s\n", error.what());
    return EXIT_FAILURE;
}
