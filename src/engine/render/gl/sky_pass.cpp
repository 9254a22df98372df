#include "engine/render/gl/sky_pass.h"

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

// Its texture coordinates span the day's half of the texture, and its alpha is the haze.
std::shared_ptr<Mesh> MakeDome() {
    // Keeps filtering from reaching into the other half.
    constexpr float kMargin = 0.004f;

    Mesh::Geometry dome;
    for (const Ring& ring : kRings) {
        const float v = Lerp(0.5f - kMargin, kMargin, ring.degreesUp / kPanoramaDegrees);
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float around = static_cast<float>(segment) / kSegments;
            // Straight ahead is the middle of the panorama.
            dome.vertices.push_back({Euler({-ring.degreesUp, around * 360, 0}) * kForward,
                                     {around * kPanoramasAround + 0.5f, v},
                                     Pixel::From(Color{}.WithAlpha(ring.haze))});
        }
    }
    constexpr int kRow = kSegments + 1;
    for (std::uint32_t corner = 0; corner + kRow < dome.vertices.size(); ++corner) {
        if (corner % kRow == kSegments) continue;
        for (const int step : {0, kRow, kRow + 1, 0, kRow + 1, 1}) dome.indices.push_back(corner + step);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->parts.push_back({0, static_cast<std::uint32_t>(dome.indices.size()), nullptr});
    mesh->SetGeometry(std::move(dome));
    return mesh;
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
    program.Set("directionToClip", view.projection * Mat4(glm::mat3(view.worldToView)));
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
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(dome->IndexCount()), GL_UNSIGNED_INT, nullptr);
    stats.triangles += static_cast<int>(dome->IndexCount() / 3);
    ++stats.draws;
}

}  // namespace engine::gl
