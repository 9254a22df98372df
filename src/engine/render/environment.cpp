/*
 * Blends light and fog from day to night by one shared darkness, so that they change together.
 * Scene data fills the component's own settings first, and creation then copies them over the
 * shared environment.
 */
#include "engine/render/environment.h"

#include "engine/scene/fields.h"

namespace engine {
namespace {

// From 0 by day to 1 at night.
float Darkness(float brightness) {
    // Brightness 2.78 gives 0, 2.14 gives 0.5 and 1.5 gives 1; anything beyond is clamped.
    return Clamp01((Environment::kDayBrightness - brightness) /
                   (Environment::kDayBrightness - Environment::kNightBrightness));
}

}  // namespace

REGISTER_COMPONENT(EnvironmentSettings);

Color Environment::Light() const {
    return Lerp(Color{}, nightLight, Darkness(brightness));
}

Color Environment::ShownFogColor() const {
    // Whatever colour the fog was darkened from, only its lightness survives the night, and that within bounds.
    const float lightness = std::clamp((fogColor.r + fogColor.g + fogColor.b) / 3, 0.3f, 0.45f);
    // Squaring deepens the blue: 0.42 falls to 0.18, but 0.8 only to 0.64.
    const Color night{nightLight.r * nightLight.r, nightLight.g * nightLight.g, nightLight.b * nightLight.b, 1};
    const float gain = 2 * lightness;
    const Color day{Clamp01(fogColor.r), Clamp01(fogColor.g), Clamp01(fogColor.b), 1};
    return Lerp(day, night * Color{gain, gain, gain, 1}, Darkness(brightness));
}

void EnvironmentSettings::Describe(Fields& fields) {
    fields.Add("fogColor", settings.fogColor);
    fields.Add("fogStart", settings.fogStart);
    fields.Add("fogEnd", settings.fogEnd);
    fields.Add("sky", settings.sky);
    fields.Add("nightLight", settings.nightLight);
    fields.AddCheck([this](const Data& where) {
        if (settings.fogEnd <= settings.fogStart) where.Fail("fogEnd must lie beyond fogStart");
    });
}

void EnvironmentSettings::OnCreate() {
    // This replaces everything, so bend and brightness, which have no fields above, return to
    // their defaults.
    Environment::Current() = settings;
}

}  // namespace engine
