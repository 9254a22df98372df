#include "engine/core/handle.h"

#include <limits>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::uint32_t kNoGeneration = std::numeric_limits<std::uint32_t>::max();

std::vector<std::uint32_t> freeSlots;

}  // namespace

// Slot 0 belongs to nobody and never matches: an expired target points new Refs at it.
std::vector<std::uint32_t> Referable::generations{kNoGeneration};

Referable::Referable() {
    if (freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(generations.size());
        generations.push_back(0);
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    generation = generations[slot];
}

Referable::~Referable() {
    Expire();
}

void Referable::Expire() {
    if (slot == 0) return;
    ++generations[slot];
    freeSlots.push_back(slot);
    slot = 0;
    generation = 0;
}

void FailOnAbsentRef() {
    throw std::logic_error("a reference was used that is not set, or whose target is destroyed");
}

}  // namespace engine
