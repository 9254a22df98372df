/*
 * Draws a lamp's glare as one sprite, with a generated texture when no material is given. Submit
 * takes the owner's position into view space, puts the flare's own bend in place of the world's,
 * and scales the sprite's strength by the time since OnEnable.
 */
#include "engine/render/lens_flare.h"

#include "engine/render/draw_list.h"
#include "engine/render/environment.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

// A round glow with a bright core and a level streak.
Image DrawGlare() {
    constexpr int kSide = 64;
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Vec2 point = (Vec2(x, y) + 0.5f) * (2.0f / kSide) - 1.0f;
            const float falloff = Clamp01(1 - glm::length(point));
            const float streak = falloff * std::exp(-20 * std::abs(point.y));
            // Near the centre the sum passes 1, and Pixel::From cuts it to full strength.
            const float strength = 0.7f * falloff * falloff + std::pow(falloff, 6.0f) + 0.6f * streak;
            image.At(x, y) = Pixel::From(Color{}.WithAlpha(strength));
        }
    }
    return image;
}

struct DefaultGlare {
    DefaultGlare() {
        material.texture = Texture::FromImage(DrawGlare());
        material.blend = Blend::Add;
        material.emissive = true;
    }

    Material material;
};

// The two globals are looked up separately, so setting one leaves the other at the world's value.
Bend FlareBend() {
    Bend bend = Environment::Current().bend;
    if (const auto offset = Material::GlobalVector("_QOffset_Flare")) bend.offset = Vec2(*offset);
    bend.distance = Material::GlobalFloat("_Dist_Flare").value_or(bend.distance);
    return bend;
}

}  // namespace

REGISTER_COMPONENT(LensFlare);

void LensFlare::Describe(Fields& fields) {
    Renderer::Describe(fields);
    FIELD(brightness);
    FIELD(fadeSpeed);
    FIELD(size);
}

void LensFlare::OnEnable() {
    enabledAt = GameTime();
}

Bounds LensFlare::WorldBounds() const {
    const Vec3 reach(size * std::max(brightness, 0.0f) / 2);
    return {Owner().Position() - reach, Owner().Position() + reach};
}

void LensFlare::Submit(DrawList& list) const {
    if (brightness <= 0) return;
    const View& view = list.view;
    float across = size * brightness;
    Vec3 center(view.worldToView * Vec4(Owner().Position(), 1));
    if (view.bends && center.z > across) {
        // It is drawn a little nearer, along the line of sight, so that the lamp's own housing does not cut it. The
        // shader will add the world's bend, so that is taken off.
        const float nearer = 1 - across / 2 / center.z;
        // Scaling position and size by the same factor keeps the glare's apparent size. With
        // `across` 1.5 and z 15, `nearer` is 1 - 0.75 / 15 = 0.95, which brings z to 14.25.
        center = (center + Vec3(FlareBend().Curvature() * center.z * center.z, 0)) * nearer;
        // Uses the new z, since the shader will bend the sprite at the depth where it ends up.
        center -= Vec3(view.curvature * center.z * center.z, 0);
        across *= nearer;
    }
    // At fadeSpeed 3, 0.1 seconds after enabling, this is 0.3; a speed of 0 or less shows the
    // glare at once.
    const float appeared = fadeSpeed > 0 ? Clamp01((GameTime() - enabledAt) * fadeSpeed) : 1;
    list.AddSprite(material ? *material : Shared<DefaultGlare>().material, center, kRight * across, kUp * across,
                   color.WithAlpha(color.a * appeared * Clamp01(brightness)));
}

}  // namespace engine
