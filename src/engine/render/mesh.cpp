#include "engine/render/mesh.h"

#include <fmt/format.h>

#include "engine/core/resources.h"
#include "engine/render/model.h"

namespace engine {
namespace {

void AddSquare(Mesh& mesh, Vec3 center, Vec3 normal) {
    const Vec3 up = normal.y == 0 ? kUp : kForward;
    const Vec3 right = glm::cross(normal, up);
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Vec2& uv : {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)}) {
        mesh.vertices.push_back({center + right * (uv.x - 0.5f) + up * (0.5f - uv.y), uv, Pixel::From({})});
    }
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(first + corner);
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
    auto mesh = std::make_shared<Mesh>();
    if (name == "quad") {
        AddSquare(*mesh, Vec3(0), -kForward);
    } else if (name == "plane") {
        AddSquare(*mesh, Vec3(0), kUp);
    } else if (name == "cube") {
        for (const Vec3& side : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) AddSquare(*mesh, side / 2.0f, side);
    } else {
        throw DataError(fmt::format("the mesh '{}' is not quad, plane, cube or FILE.glb#NODE", name));
    }
    mesh->parts.push_back({0, static_cast<std::uint32_t>(mesh->indices.size()), std::make_shared<Material>()});
    mesh->FitBounds();
    return mesh;
}

void Mesh::FitBounds() {
    if (vertices.empty()) return;
    bounds = {vertices.front().position, vertices.front().position};
    for (const Vertex& vertex : vertices) {
        bounds = {glm::min(bounds.min, vertex.position), glm::max(bounds.max, vertex.position)};
    }
}

}  // namespace engine
