#include "engine/render/gl/compiler_code.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string_view>

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace engine::gl {
namespace {

// Pages of files that the system counts as the game's, as the compiler's code grows them: when they have grown by
// this many since the last time, something has compiled.
constexpr long kPagesGrownByACompile = 1024;

// Only whole pages of code, never written, are let go: those of a private mapping that were written would lose what
// was written.
int ReleaseCodeOf(dl_phdr_info* info, std::size_t /*size*/, void* /*data*/) {
    if (!info->dlpi_name || std::string_view(info->dlpi_name).find("libLLVM") == std::string_view::npos) return 0;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0 || (segment.p_flags & PF_W) != 0) continue;
        const std::uintptr_t start = (info->dlpi_addr + segment.p_vaddr + page - 1) & ~(page - 1);
        const std::uintptr_t end = (info->dlpi_addr + segment.p_vaddr + segment.p_memsz) & ~(page - 1);
        if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
    }
    return 0;
}

// Resident pages that are shared or of files, code included; -1 when the system doesn't say.
long SharedPages() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return -1;
    long size = 0;
    long resident = 0;
    long shared = -1;
    if (std::fscanf(file, "%ld %ld %ld", &size, &resident, &shared) != 3) shared = -1;
    std::fclose(file);
    return shared;
}

}  // namespace

void ReleaseCompilerCode() {
    static std::mutex mutex;
    static long sharedAfterRelease = -1;
    const std::scoped_lock lock(mutex);
    const long shared = SharedPages();
    if (shared >= 0 && sharedAfterRelease >= 0 && shared < sharedAfterRelease + kPagesGrownByACompile) return;
    dl_iterate_phdr(ReleaseCodeOf, nullptr);
    sharedAfterRelease = SharedPages();
}

}  // namespace engine::gl
