#pragma once

// Layers and tags are declared in layers.yaml, along with which layers touch which.

#include <cstdint>
#include <string_view>

#include "engine/core/data.h"

namespace engine {

inline constexpr int kLayerCount = 32;

// In data: a list of layer names or numbers, or `all`.
struct LayerMask {
    std::uint32_t bits = 0;

    static LayerMask All() { return {~0u}; }
    static LayerMask Of(int layer) { return {1u << layer}; }
    static LayerMask FromData(const Data& data);
    bool Has(int layer) const { return (bits >> layer & 1u) != 0; }
};

// -1 when no layer has that name.
int LayerNamed(std::string_view name);
int LayerFromData(const Data& data);
// The layers whose colliders touch those of this one.
LayerMask LayersTouching(int layer);
bool IsKnownTag(std::string_view tag);

}  // namespace engine
