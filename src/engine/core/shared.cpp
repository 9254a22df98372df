#include "engine/core/shared.h"

#include <vector>

namespace engine::detail {
namespace {

std::vector<void (*)()> releases;

}  // namespace

void ReleaseWithWorld(void (*release)()) {
    releases.push_back(release);
}

void ReleaseAllShared() {
    // A destructor may well bring something back into being; that goes too.
    while (!releases.empty()) {
        const auto release = releases.back();
        releases.pop_back();
        release();
    }
}

}  // namespace engine::detail
