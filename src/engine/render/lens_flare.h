#pragma once

//     LensFlare: {color: "#ff3020", size: 1.5, brightness: 1, fadeSpeed: 3}

#include "engine/render/renderer.h"

namespace engine {

// The glare around a lamp: a soft star of light, unless it is given a material. It follows the bend of the global
// parameters "_QOffset_Flare" and "_Dist_Flare", or the world's own until these are set.
class LensFlare : public Renderer {
public:
    Bounds WorldBounds() const override;
    void Submit(DrawList& list) const override;
    void Describe(Fields& fields) override;

    float brightness = 1;  // scales its size and, below 1, its strength
    float fadeSpeed = 3;   // it takes 1 / fadeSpeed seconds to appear
    float size = 1.5f;     // metres across at brightness 1

protected:
    void OnEnable() override;

private:
    float enabledAt = 0;
};

}  // namespace engine
