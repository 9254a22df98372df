/*
 * Builds the simple built-in meshes, finds meshes inside model files, and manages how long a mesh
 * keeps its geometry in memory. SetGeometry works out bounds and digest before storing, so both
 * outlast the geometry. HandOver then passes the geometry to a renderer, and drops it where it can
 * be read again.
 */
#include "engine/render/mesh.h"

#include <string_view>

#include <fmt/format.h>

#include "engine/core/resources.h"
#include "engine/render/model.h"

namespace engine {
namespace {

void AddSquare(Mesh::Geometry& geometry, Vec3 center, Vec3 normal) {
    // The cross product needs an up that isn't parallel to the normal, so a square facing up or
    // down takes kForward.
    const Vec3 up = normal.y == 0 ? kUp : kForward;
    const Vec3 right = glm::cross(normal, up);
    const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
    for (const Vec2& uv : {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)}) {
        geometry.vertices.push_back({center + right * (uv.x - 0.5f) + up * (0.5f - uv.y), uv, Pixel::From({})});
    }
    // Indices count from this square's first vertex: the second side of a cube gets 4, 5, 6, 4, 6,
    // 7.
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) geometry.indices.push_back(first + corner);
}

template <class T>
std::string_view BytesOf(const std::vector<T>& items) {
    return {reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T)};
}

std::shared_ptr<Mesh> MeshOfNode(const std::string& path, const std::string& name) {
    for (const Model::Node& node : LoadAsset<Model>(path)->nodes) {
        if (node.name == name && node.mesh) return node.mesh;
    }
    throw DataError(fmt::format("{} has no mesh '{}'", path, name));
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Load(const std::string& name) {
    if (const auto mark = name.find('#'); mark != std::string::npos) {
        return MeshOfNode(name.substr(0, mark), name.substr(mark + 1));
    }
    Geometry square;
    if (name == "quad") {
        AddSquare(square, Vec3(0), -kForward);
    } else if (name == "plane") {
        AddSquare(square, Vec3(0), kUp);
    } else if (name == "cube") {
        // Each side sits half a unit out from the centre. Sides share no vertices, which makes 6 x
        // 4 = 24.
        for (const Vec3& side : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) AddSquare(square, side / 2.0f, side);
    } else {
        throw DataError(fmt::format("the mesh '{}' is not quad, plane, cube or FILE.glb#NODE", name));
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->parts.push_back({0, static_cast<std::uint32_t>(square.indices.size()), std::make_shared<Material>()});
    mesh->SetGeometry(std::move(square));
    return mesh;
}

void Mesh::SetGeometry(Geometry value, std::function<Geometry()> rereadIt) {
    const std::vector<Vertex>& vertices = value.vertices;
    if (!vertices.empty()) {
        // Starts from a real vertex, as starting from zero would stretch the bounds to the origin.
        // Empty geometry leaves the bounds as they were.
        bounds = {vertices.front().position, vertices.front().position};
        for (const Vertex& vertex : vertices) {
            bounds = {glm::min(bounds.min, vertex.position), glm::max(bounds.max, vertex.position)};
        }
    }
    const std::hash<std::string_view> hash;
    // Has to come before the move below, since `vertices` refers into `value`.
    digest = hash(BytesOf(vertices)) ^ (hash(BytesOf(value.indices)) * 0x9e3779b97f4a7c15u);
    geometry = std::move(value);
    reread = std::move(rereadIt);
}

Mesh::Geometry Mesh::HandOver() const {
    if (!reread) return geometry ? *geometry : Geometry{};
    if (!geometry) return reread();
    Geometry given = std::move(*geometry);
    // A moved-from optional still has a value, so without the reset HoldsGeometry would stay true
    // and the next call would not reread.
    geometry.reset();
    return given;
}

std::uint32_t Mesh::IndexCount() const {
    std::uint32_t count = 0;
    for (const Part& part : parts) count += part.indexCount;
    return count;
}

}  // namespace engine
