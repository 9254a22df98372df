#include "engine/render/gl/sky_pass.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine::gl {
namespace {

constexpr int kSegments = 48;
constexpr float kPanoramasAround = 4;
constexpr float kPanoramaDegrees = 45;
constexpr float kFullNightBlend = 0.5f;

struct Ring {
    float degreesUp;
    float haze;
};
constexpr std::array<Ring, 8> kRings{{{0, 1}, {1.5f, 0.7f}, {4, 0.25f}, {8, 0}, {20, 0}, {32, 0}, {45, 0}, {90, 0}}};

constexpr int kRow = kSegments + 1;  // vertices around a ring
constexpr int kBands = static_cast<int>(kRings.size()) - 1;
constexpr int kIndicesPerColumn = kBands * 6;

// The dome's corners, ring after ring from the horizon up.
const std::vector<Vec3>& Corners() {
    static const std::vector<Vec3> corners = [] {
        std::vector<Vec3> made;
        for (const Ring& ring : kRings) {
            for (int segment = 0; segment <= kSegments; ++segment) {
                const float around = static_cast<float>(segment) / kSegments;
                made.push_back(Euler({-ring.degreesUp, around * 360, 0}) * kForward);
            }
        }
        return made;
    }();
    return corners;
}

// Its texture coordinates span the day's half of the texture, and its alpha is the haze. Each column, from the horizon
// to the top, takes a run of indices of its own, so that only those in view need be drawn.
std::shared_ptr<Mesh> MakeDome() {
    // Keeps filtering from reaching into the other half.
    constexpr float kMargin = 0.004f;

    Mesh::Geometry dome;
    for (int ring = 0; ring < static_cast<int>(kRings.size()); ++ring) {
        const float v = Lerp(0.5f - kMargin, kMargin, kRings[ring].degreesUp / kPanoramaDegrees);
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float around = static_cast<float>(segment) / kSegments;
            // Straight ahead is the middle of the panorama.
            dome.vertices.push_back({Corners()[ring * kRow + segment],
                                     {around * kPanoramasAround + 0.5f, v},
                                     Pixel::From(Color{}.WithAlpha(kRings[ring].haze))});
        }
    }
    // Twice around, so that the columns in view are one run of indices even where they span the start.
    for (int column = 0; column < 2 * kSegments; ++column) {
        for (int band = 0; band < kBands; ++band) {
            const auto corner = static_cast<std::uint32_t>(band * kRow + column % kSegments);
            for (const int step : {0, kRow, kRow + 1, 0, kRow + 1, 1}) dome.indices.push_back(corner + step);
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->parts.push_back({0, static_cast<std::uint32_t>(dome.indices.size() / 2), nullptr});
    mesh->SetGeometry(std::move(dome));
    return mesh;
}

// Of each column of the dome, whether some of it may be in view: unless all of its corners lie beyond one side of the
// view, or behind the eye. The view takes in less than a quarter of the way around, and a triangle that is partly
// behind the eye costs the driver the most.
std::array<bool, kSegments> ColumnsInView(const Mat4& directionToClip) {
    const std::vector<Vec3>& corners = Corners();
    std::vector<unsigned> beyond(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec4 clip = directionToClip * Vec4(corners[i], 0);
        beyond[i] = (clip.x < -clip.w ? 1u : 0u) | (clip.x > clip.w ? 2u : 0u) | (clip.y < -clip.w ? 4u : 0u) |
                    (clip.y > clip.w ? 8u : 0u) | (clip.w <= 0 ? 16u : 0u);
    }
    std::array<bool, kSegments> inView{};
    for (int segment = 0; segment < kSegments; ++segment) {
        unsigned beyondAll = ~0u;
        for (int ring = 0; ring < static_cast<int>(kRings.size()); ++ring) {
            beyondAll &= beyond[ring * kRow + segment] & beyond[ring * kRow + segment + 1];
        }
        inView[segment] = beyondAll == 0;
    }
    return inView;
}

// Nothing nearer than where solids begin to dissolve lets any sky through, and the depth test skips all of that.
float SkyDepth(const View& view) {
    const Vec4 projected = view.projection * Vec4(0, 0, Lerp(view.fogStart, view.fogEnd, View::kDissolveFrom), 1);
    return std::min(projected.z / projected.w, 0.99999f);
}

}  // namespace

SkyPass::SkyPass(AssetCache& assets, FrameStats& stats) : assets(assets), stats(stats), dome(MakeDome()) {}

void SkyPass::Draw(const Material& sky, const View& view) {
    std::shared_ptr<Texture> panoramas = sky.GetTexture("_FrontTex");
    if (!panoramas) panoramas = sky.texture;
    if (!panoramas) return;

    const float night = Clamp01(sky.GetFloat("_Blend") / kFullNightBlend);
    const bool mixed = night > 0.01f && night < 0.99f;
    const Program& program = mixed ? twilight : steady;
    program.Use();
    const Mat4 directionToClip = view.projection * Mat4(glm::mat3(view.worldToView));
    program.Set("directionToClip", directionToClip);
    program.Set("depth", SkyDepth(view));
    program.Set("panorama", mixed ? 0 : std::round(night));
    program.Set("night", night);
    program.Set("fogColor", view.fogColor);
    assets.BindUnscaled(*panoramas, AssetCache::Wrap::Repeat);
    assets.Bind(*dome);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Each run of neighbouring columns in view is one draw. With none, as in a view without perspective, all of it is
    // drawn, so that the driver still readies itself for drawing it.
    const std::array<bool, kSegments> inView = ColumnsInView(directionToClip);
    std::vector<std::pair<int, int>> runs;
    const auto hidden = std::ranges::find(inView, false);
    if (hidden == inView.end()) {
        runs.emplace_back(0, kSegments);
    } else {
        // From a column out of view once around, so that no run is cut in two.
        const int start = static_cast<int>(hidden - inView.begin());
        for (int first = start + 1; first < start + kSegments;) {
            if (!inView[first % kSegments]) {
                ++first;
                continue;
            }
            int end = first + 1;
            while (end < start + kSegments && inView[end % kSegments]) ++end;
            runs.emplace_back(first % kSegments, first % kSegments + end - first);
            first = end;
        }
    }
    if (runs.empty()) runs.emplace_back(0, kSegments);
    for (const auto& [first, end] : runs) {
        const GLsizei count = (end - first) * kIndicesPerColumn;
        const std::size_t offset = static_cast<std::size_t>(first) * kIndicesPerColumn * sizeof(std::uint32_t);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
        stats.triangles += count / 3;
        ++stats.draws;
    }
}

}  // namespace engine::gl
