#pragma once

#include <cstdint>
#include <span>

#include "engine/render/draw_list.h"
#include "engine/render/flat_list.h"

namespace engine {

// Sums up what cameras are to draw, so that a picture that would come out as the last one did can be told without
// drawing it. Equal inputs give equal prints; unequal ones almost never do.
class Fingerprint {
public:
    void Add(const View& view);
    void Add(const DrawList& list);
    void Add(const FlatList& list);
    void Add(const Material& material);
    void Add(const Texture* texture);
    // Of a plain type, such as a colour or a rectangle, with no padding in it.
    template <typename T>
    void AddValue(const T& item) {
        AddBytes(std::span<const T>(&item, 1));
    }

    friend bool operator==(const Fingerprint&, const Fingerprint&) = default;

public:
    template <typename T>
    void AddBytes(std::span<const T> items) {
        AddBytes(std::as_bytes(items));
    }
    void AddBytes(std::span<const std::byte> bytes);

public:
    std::uint64_t value = 0xcbf29ce484222325;  // FNV-1a's start
};

}  // namespace engine
