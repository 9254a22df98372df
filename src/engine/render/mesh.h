#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

    // What a renderer copies to the graphics driver.
    struct Geometry {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    static std::shared_ptr<Mesh> Load(const std::string& name);

    // Fits the bounds to the geometry. A mesh that can `reread` its geometry, as one from a model file can, lets go of
    // it once a renderer has its copy.
    void SetGeometry(Geometry value, std::function<Geometry()> reread = {});
    // For a renderer to copy: what it holds, or else what it reads again.
    Geometry HandOver() const;
    bool HoldsGeometry() const { return geometry.has_value(); }
    // Of the geometry's bytes; equal meshes are found by it, after they have let go of their geometry too.
    std::uint64_t Digest() const { return digest; }
    // Over every part.
    std::uint32_t IndexCount() const;

    std::vector<Part> parts;
    Bounds bounds;

private:
    // Only ever let go of for a renderer, which is why a const mesh can.
    mutable std::optional<Geometry> geometry;
    std::function<Geometry()> reread;
    std::uint64_t digest = 0;
};

}  // namespace engine
