// Loaded into the game with LD_PRELOAD, it notes the moment of every picture that the game hands to the display, as
// seen from outside the game's own code, in the file that BREAKAWAY_SWAP_LOG names: "swap MS" for each buffer swap and
// "log MS TEXT" for each line that the game logs, so that a picture can be told by what had just happened. MS counts
// from the start of the process, to a hundredth of a second.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

struct SDL_Window;

namespace {

// The process's start, on the clock that counts from boot, in milliseconds; the kernel keeps it in clock ticks.
double StartMilliseconds() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The name, in brackets, may hold spaces; the start time is the 20th field after it.
    std::size_t at = text.rfind(')');
    for (int field = 0; field < 20 && at != std::string::npos; ++field) at = text.find(' ', at + 1);
    if (at == std::string::npos) return 0;
    return std::strtod(text.c_str() + at + 1, nullptr) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

class SwapLog {
public:
    SwapLog() : start(StartMilliseconds()) {
        const char* path = std::getenv("BREAKAWAY_SWAP_LOG");
        if (path) file = std::fopen(path, "w");
        // A line at a time, since the game may be ended by a signal.
        if (file) std::setvbuf(file, nullptr, _IOLBF, 0);
    }
    ~SwapLog() {
        if (file) std::fclose(file);
    }

    void Note(const char* what, const char* text = "") {
        if (file) std::fprintf(file, "%s %.2f %s\n", what, NowMilliseconds() - start, text);
    }

    FILE* file = nullptr;
    double start;
};

SwapLog& Log() {
    static SwapLog log;
    return log;
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const auto swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    swap(window);
    Log().Note("swap");
}

// The game logs whole lines, ending in a line break.
extern "C" int fputs(const char* text, FILE* stream) {
    using Puts = int (*)(const char*, FILE*);
    static const auto puts = reinterpret_cast<Puts>(dlsym(RTLD_NEXT, "fputs"));
    if (stream == stderr) {
        std::string line(text);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        Log().Note("log", line.c_str());
    }
    return puts(text, stream);
}
