#pragma once

//     EnvironmentSettings: {fogColor: "#bfe3f2", fogStart: 45, fogEnd: 110, sky: sky}
//
// A sky is a material whose "_FrontTex" (else its own texture) holds two panoramas: the day in the top half and the
// night in the bottom half. Each runs from the horizon at its lower edge to 45 degrees up at its upper edge, and wraps
// around the camera four times, so its sides must meet (1024 x 1024 in all has square texels). "_Blend" goes from day
// at 0 to night at 0.5. The lowest few degrees, and all below the horizon, take the colour of the fog.

#include <memory>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

// How the world curves away from a camera. It moves what is drawn, never the objects.
struct Bend {
    // Metres per unit of offset at `distance`: an offset of 200 just keeps a road in an upright screen.
    static constexpr float kMetresPerUnit = 0.11f;

    Vec2 offset{0};        // "_QOffset": x to the right, y up (-30 is a gentle drop toward the horizon)
    float distance = 100;  // "_Dist"

    // Times the square of the depth, this is how far a point moves in the camera's x and y.
    Vec2 Curvature() const { return distance > 0 ? offset * (kMetresPerUnit / (distance * distance)) : Vec2(0); }
};

// What surrounds everything that a camera with `bend: true` draws.
struct Environment {
    static constexpr float kDayBrightness = 2.78f;
    static constexpr float kNightBrightness = 1.5f;

    static Environment& Current() { return Shared<Environment>(); }

    // What the daylight multiplies colours by.
    Color Light() const;
    // The fog as it is drawn, which turns blue as night falls.
    Color ShownFogColor() const;

    Color fogColor{0.75f, 0.89f, 0.95f, 1};
    float fogStart = 1000;  // metres from the camera
    float fogEnd = 2000;    // nothing fogged is drawn beyond this
    std::shared_ptr<Material> sky;
    Bend bend;
    float brightness = kDayBrightness;  // "_Brightness"
    Color nightLight{0.42f, 0.5f, 0.8f, 1};
};

// Sets up the environment when it is created.
class EnvironmentSettings : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Environment settings;
};

}  // namespace engine
