#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/gl/blur_pass.h"
#include "engine/render/gl/sky_pass.h"
#include "engine/render/gl/surface_pass.h"
#include "engine/render/material.h"

namespace engine::gl {

// Readies the driver, a step at a time, for all that the loaded world may draw, so that no first sight of anything
// costs a frame. A driver that draws in software compiles code of its own for each combination of program, blending,
// depth test, face culling and kind of texture (how it is stored, whether its sides are powers of two, whether it has
// mipmaps) when it is first drawn with; so every texture is uploaded, and each such way of drawing that a material, a
// widget, a sky or a blur can take is drawn once into a small picture of its own, the kinds of texture that can only
// come later (drawn into, downloaded, or first needed after this) included. A way once tried is never tried again.
class Rehearsal {
public:
    Rehearsal(AssetCache& assets, SurfacePass& surfaces, SkyPass& sky, BlurPass& blur, Target::Kind pictureKind);

    // Works for about that long, and at least one step; true once nothing is left. It first takes up whatever was
    // loaded since the last time.
    bool Run(double seconds);
    // From 0 to 1, of what was known to be left when the last of it was taken up.
    float Progress() const;

private:
    // A measure of what is loaded, which grows as more is.
    static std::size_t Loaded();
    void Plan();
    void PlanUploads();
    void StoreUpload();
    void PlanWays();
    void TryMesh(const Material& material);
    void TryFlat(const FlatStyle& style);
    void TrySky(const Material& sky);
    // Queues a step, unless a way with that key was queued before.
    void Queue(const std::string& way, std::function<void()> step);
    std::string KindOf(const Texture* texture);
    // A stand-in for textures of the kind that those made later take: plain pixels, with or without mipmaps, and with
    // each side a power of two or not.
    struct StandInKind {
        bool mipmaps;
        bool powerWide;
        bool powerHigh;
    };
    const std::shared_ptr<Texture>& StandIn(StandInKind kind);
    void Begin();

    AssetCache& assets;
    SurfacePass& surfaces;
    SkyPass& sky;
    BlurPass& blur;
    Target picture;
    std::deque<std::function<void()>> steps;
    std::set<std::string> ways;
    std::map<int, std::shared_ptr<Texture>> standIns;
    std::size_t loadedBefore = 0;
    int done = 0;
    int planned = 0;
};

}  // namespace engine::gl
