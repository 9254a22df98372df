#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/render/gl/blur_pass.h"
#include "engine/render/gl/sky_pass.h"
#include "engine/render/gl/surface_pass.h"
#include "engine/render/material.h"

namespace engine::gl {

class Forerunners;

// One way of drawing, told by all that decides the code that a driver drawing in software makes for it: the program,
// blending, depth test, face culling and the kind of texture. It holds no texture of its own, so that any context can
// draw in it.
struct Way {
    enum class Kind { Mesh, Flat, Sky, ClearInPart, Blur };

    Kind kind = Kind::Mesh;
    // Of a mesh; of a flat shape, opaque or not, and tested for depth when in the world.
    Blend blend = Blend::Opaque;
    bool depthTest = true;
    bool decal = false;
    Cull cull = Cull::Back;
    bool inWorld = false;
    // Of a sky: how far towards night, which takes two panoramas at once.
    float skyBlend = 0;
    // Of a blur: under a shade or not.
    bool shaded = false;
    std::optional<TextureKind> texture;

    // Tells the ways apart.
    std::string Key() const;
};

// Draws once, into a small picture of its own, in any way: a texture is stood in for by a blank one of its kind.
// Each context has one of its own.
class WayDrawer {
public:
    WayDrawer(AssetCache& assets, SurfacePass& surfaces, SkyPass& sky, BlurPass& blur, Target::Kind pictureKind,
              glm::ivec2 screen);

    // Leaves the driver to finish.
    void Draw(const Way& way);

private:
    void Begin();
    void DrawMesh(const Way& way);
    void DrawFlat(const Way& way);
    void DrawSky(const Way& way);
    void ClearInPart();
    std::shared_ptr<Texture> StandIn(const std::optional<TextureKind>& kind);

    AssetCache& assets;
    SurfacePass& surfaces;
    SkyPass& sky;
    BlurPass& blur;
    const glm::ivec2 screen;
    Target picture;
    std::shared_ptr<Mesh> quad;
    std::map<TextureKind, std::shared_ptr<Texture>> standIns;
};

// Readies the driver, a step at a time, for all that the loaded world may draw, so that no first sight of anything
// costs a frame. A driver that draws in software compiles code of its own for each way of drawing when it is first
// drawn in; so every texture is uploaded, and each way that a material, a widget, a sky or a blur can take is drawn
// once into a small picture, the kinds of texture that can only come later (drawn into, downloaded, or first needed
// after this) included. A way once tried is never tried again.
//
// With forerunners, they draw each way first, on contexts of their own, and the driver keeps what it compiled for them
// on disk; this context then draws in a way only once one of them has, and finds the code made.
class Rehearsal {
public:
    Rehearsal(AssetCache& assets, SurfacePass& surfaces, SkyPass& sky, BlurPass& blur, Target::Kind pictureKind);

    // From now on, and for the ways already known.
    void GoAfter(Forerunners* forerunners);
    // Works for about that long, and at least one step, unless it waits for forerunners; true once nothing is left.
    // It first takes up whatever was loaded since the last time.
    bool Run(double seconds);
    // The same for widgets and text alone, which the first picture of a loading screen needs.
    bool RunWidgets(double seconds);
    // From 0 to 1, of what was known to be left when the last of it was taken up.
    float Progress() const;

private:
    // A measure of what is loaded, which grows as more is.
    static std::size_t Loaded();
    void Plan();
    void PlanUploads();
    void StoreUpload();
    // The ways that hang on nothing loaded: those of widgets, text, pictures to come, blurs and plain shapes.
    void PlanLasting();
    // Of those whose textures the driver has, or of all.
    void PlanMaterials(bool storedOnly);
    void Add(const Way& way);
    void Offer();
    // The next way that this context may draw in now, if any, of widgets and text only or of all.
    std::optional<std::size_t> NextWay(bool widgetsOnly = false);
    void DrawWay(std::size_t index);

    AssetCache& assets;
    WayDrawer drawer;
    Forerunners* forerunners = nullptr;
    std::deque<std::function<void()>> steps;
    std::deque<Way> ways;
    // Not yet offered to forerunners.
    std::vector<Way> unoffered;
    std::set<std::string> known;
    std::size_t loadedBefore = 0;
    bool plannedLasting = false;
    int done = 0;
    int planned = 0;
};

}  // namespace engine::gl
