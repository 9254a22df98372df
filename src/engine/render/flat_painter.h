#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;
class Object;

struct FlatVertex {
    // Texels that hold three letters, one in each of red, green and blue, are read one colour at a time, as the alpha
    // of white: a texture coordinate this far to the right of its place, once, twice or three times, reads red, green
    // or blue. Not where the style repeats the texture.
    static constexpr float kChannelShift = 2;

    Vec3 position;
    Vec2 uv;
    Color color;
};

struct FlatStyle {
    const Texture* texture = nullptr;  // null draws plain colour
    bool additive = false;
    bool opaque = false;       // replaces what is behind, which is cheaper than blending
    bool repeat = false;       // texture coordinates wrap around instead of stopping at the edge
    bool inWorld = false;      // bent, fogged and hidden by models in front, as 3D text is
    std::optional<Rect> clip;  // phone pixels, y up

    friend bool operator==(const FlatStyle&, const FlatStyle&) = default;
};

// Takes blended, two-sided shapes and shows them in the order given. A run of one style is one draw call. Nothing is
// drawn until the painter returns, so it may update a texture as it goes.
class FlatCanvas {
public:
    // Three vertices each.
    virtual void DrawTriangles(const FlatStyle& style, std::span<const FlatVertex> vertices) = 0;
    // The corners in order around the edge.
    void DrawQuad(const FlatStyle& style, const std::array<FlatVertex, 4>& corners) {
        DrawTriangles(style, std::array{corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
    }
    // Real pixels per phone pixel: 0.5 in a 540 x 960 window.
    virtual float PixelScale() const = 0;

protected:
    ~FlatCanvas() = default;
};

// A source of 2D drawing. Making one registers it with the running world for as long as it lives, so it is usually
// a Shared<T>. Painters are asked in the order they were made.
class FlatPainter : public Referable {
public:
    FlatPainter();

    // Once per camera, after its models and before its blur. Positions are in the world; the painter minds the
    // camera's layers.
    virtual void Paint(const Camera& /*camera*/, FlatCanvas& /*canvas*/) {}
    // Once per picture, above all cameras. Positions are phone pixels, y up.
    virtual void PaintOverlay(FlatCanvas& /*canvas*/) {}
    // Does ahead what it can for a scene that is built but not yet in, for about that long, and at least a part of
    // it; true once all is done.
    virtual bool PrepareNextScene(const Object& /*scene*/, float /*pixelScale*/, double /*seconds*/) { return true; }
};

}  // namespace engine
