/*
 * Collects single instances, each with a batch of its own, then sorts the batches and merges equal
 * neighbours into fewer draw calls. Until the merge, a batch's firstInstance is both its index
 * into the instances and its place in the order of adding, and the sort relies on that. So Finish
 * runs once, after the last addition and before the lists are read. Batches hold bare pointers to
 * meshes, parts and materials, which must outlive them.
 */
#include "engine/render/draw_list.h"

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/resources.h"

namespace engine {
namespace {

using Batch = DrawList::Batch;

DrawList::Pass PassOf(const Material& material) {
    if (!material.IsBlended()) return DrawList::Pass::Solid;
    return material.order >= Material::kOrderOverWidgets ? DrawList::Pass::OverWidgets : DrawList::Pass::Blended;
}

// Compares addresses, so two materials with equal contents are still two kinds.
auto KindOf(const Batch& batch) {
    return std::tuple(batch.material, batch.part, batch.mirrored);
}

// Within a pass and an order: solids, then decals, then what is seen through, then light that is added.
auto StageOf(const Batch& batch) {
    const Material& material = *batch.material;
    // The flag turns about: a decal comes after plain solids, but before other blended materials.
    const bool late = material.IsBlended() ? !material.decal : material.decal;
    return std::tuple(batch.pass, material.order, late, material.blend);
}

// Only these must go strictly from back to front; for the rest it is cheaper to keep each kind together.
bool NeedsDepthOrder(const Batch& batch) {
    return batch.material->blend == Blend::Alpha && !batch.material->decal;
}

}  // namespace

// An affine matrix ends in the row 0, 0, 0, 1, so three rows hold all of it.
DrawList::Instance::Instance(const Mat4& modelToView, Color color)
    : rows{glm::row(modelToView, 0), glm::row(modelToView, 1), glm::row(modelToView, 2)}, color(color) {}

DrawList::DrawList(const View& view) : DrawList(view, LoadAsset<Mesh>("quad")) {}

DrawList::DrawList(const View& view, std::shared_ptr<Mesh> quad) : view(view), quad(std::move(quad)) {}

void DrawList::AddMesh(const Mesh& mesh, const Mesh::Part& part, const Material& material, const Mat4& modelToView,
                       float depth, Color color) {
    const bool mirrored = glm::determinant(glm::mat3(modelToView)) < 0;
    batches.push_back(
        {PassOf(material), &mesh, &part, &material, mirrored, depth, static_cast<int>(instances.size()), 1});
    instances.emplace_back(modelToView, color);
}

void DrawList::AddSprite(const Material& material, Vec3 center, Vec3 across, Vec3 up, Color color) {
    // Half the sides of the box around the sprite: across (1, 1, 0) and up (-1, 1, 0) reach (1, 1,
    // 0).
    const Vec3 reach = (glm::abs(across) + glm::abs(up)) / 2.0f;
    if (color.a <= 0 || !view.Sees({center - reach, center + reach}, material.fog)) return;

    Vec3 away = glm::cross(across, up);
    if (glm::dot(away, view.LineOfSight(center)) < 0) {
        // Turning both keeps the determinant from going negative, so a sprite never counts as
        // mirrored.
        across = -across;
        away = -away;
    }
    const Mat4 placement(Vec4(across, 0), Vec4(up, 0), Vec4(away, 0), Vec4(center, 1));
    AddMesh(*quad, quad->parts.front(), material, placement, center.z, color);
}

void DrawList::Finish() {
    SortIntoDrawingOrder();
    JoinNeighbours();
}

void DrawList::SortIntoDrawingOrder() {
    // Each kind takes the place of its nearest member, so that solids still go roughly from front to back.
    std::ranges::stable_sort(batches, {}, [](const Batch& each) { return std::pair(KindOf(each), each.depth); });
    std::vector<std::pair<float, int>> places(batches.size());  // by instance; the second breaks ties
    const Batch* nearest = nullptr;
    for (const Batch& batch : batches) {
        if (!nearest || KindOf(*nearest) != KindOf(batch)) nearest = &batch;
        // With kind A at depths 2 and 8 and B at 5, both of A take 2 and stay together ahead of B.
        // Where depth order is needed, 8 becomes -8 and goes before -2.
        places[batch.firstInstance] = NeedsDepthOrder(batch) ? std::pair(-batch.depth, batch.firstInstance)
                                                             : std::pair(nearest->depth, nearest->firstInstance);
    }
    // A stage fixes both blend and decal, so negated depths are never compared with plain ones.
    std::ranges::stable_sort(batches, {},
                             [&](const Batch& each) { return std::pair(StageOf(each), places[each.firstInstance]); });
}

void DrawList::JoinNeighbours() {
    std::vector<Batch> joined;
    std::vector<Instance> ordered;
    ordered.reserve(instances.size());
    for (const Batch& single : batches) {
        // A, A, B become batches of 2 and 1 that start at 0 and 2; A, B, A stay three.
        if (!joined.empty() && KindOf(joined.back()) == KindOf(single)) {
            ++joined.back().instanceCount;
        } else {
            joined.emplace_back(single).firstInstance = static_cast<int>(ordered.size());
        }
        ordered.push_back(instances[single.firstInstance]);
    }
    batches = std::move(joined);
    instances = std::move(ordered);
}

}  // namespace engine
