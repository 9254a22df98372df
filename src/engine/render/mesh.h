#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

// Triangles, clockwise when seen from the front. In data: `quad` (1 x 1, facing -z), `plane` (1 x 1, facing up),
// `cube` (1 x 1 x 1), or a node of a model file, `models/coin.glb#Coin`.
struct Mesh : std::enable_shared_from_this<Mesh> {
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Pixel color;

        bool operator==(const Vertex&) const = default;
    };
    // A run of indices that share a material.
    struct Part {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::shared_ptr<Material> material;

        bool operator==(const Part&) const = default;
    };

    static std::shared_ptr<Mesh> Load(const std::string& name);
    void FitBounds();

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Part> parts;
    Bounds bounds;
};

}  // namespace engine
