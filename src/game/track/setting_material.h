#pragma once

// Shades the whole world, in steps of a tenth of a second: the street's drifting bend, the endless cycle of day, dusk,
// night and dawn, and the night's rain or snow with its thunder.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/prelude.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

namespace game {

class SettingMaterial final : public Component, public Singleton<SettingMaterial>, public LifecycleListener {
public:
    enum class Weather { Rain, Snow };
    // A material that follows the world's only while its vehicle is selected.
    struct TemporalMaterial {
        std::string ResourcesPath;
        std::shared_ptr<engine::Material> Material;
    };

    float changeOffsetXOdds = 5;  // percent per step that a finished bend gives way to another
    float maxOffsetX = 100;       // bends reach this far to the left, and twice as far to the right
    bool dayNight = true;
    Vec4 offset{0};  // the bend; only x drifts
    float brightness = 2.78f;
    float brightnessMin = 1.5f;
    float nightDuration = 30;  // seconds
    float dayDuration = 60;
    float distance = 100;  // at which the bend has its full offset
    Weather nightMode = Weather::Rain;
    std::vector<std::shared_ptr<Material>> materials;

    bool IsNight() const { return brightness <= brightnessMin; }
    // False in a scene that has no shading.
    static bool IsNightNow() { return Instance() && Instance()->IsNight(); }
    // Shows the lights by night and hides them by day, unless that was done within a second of `updateLightT`.
    static void MatchLightsToNight(const std::vector<Ref<Object>>& lights, float& updateLightT);
    // A daytime fog colour, darkened as far as dusk has darkened the fog.
    static Color FogAtThisHour(Color dayColor);
    Weather GetNightMode() const { return nightMode; }

    // Straightens the street.
    void ResetCurve();
    // Makes lens flares follow the bend, unless that was done less than 0.1 s before `shaderTime`, which it keeps.
    static void RefreshFlares(float& shaderTime);

    // Restarts the rain or snow, so that none is left hanging where the camera was.
    Routine SmoothStartWeather();
    void EnableWeather();
    void DisableWeather();
    void SnowMoving();
    void SnowNormal();

    void LoadTemporalMaterial(const std::string& resourcesPath);
    void UnloadTemporalMaterial(const std::string& resourcesPath);
    void UnloadTemporalMaterials() { temporalMaterials.clear(); }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override { Register(this); }
    void OnStart() override;
    void OnApplicationQuit() override;

    void InitCurve();
    void InitNight();
    Routine ChangeCurve();
    void StepBend();
    void UpdateNight();
    void StepDusk();
    void StepDawn();
    void StepLight(float sign);
    void HoldWeatherInTunnel();
    void DressMenus();
    void ThunderSound();
    void StartWeather();
    void StopWeather();

    // The world's and the on-demand ones.
    std::vector<Material*> AllMaterials() const;
    void WriteOffset() const;
    void WriteBrightness(float value) const;
    void WriteSkyboxBlend() const;

    std::vector<TemporalMaterial> temporalMaterials;
    float brightnessIni = 0;
    Vec4 offsetIni{0};
    float dir = 0;  // the bend's target, in units of maxOffsetX
    // The game times at which dusk and dawn start; -1 while the other one is awaited.
    float nightTime = -1;
    float dayTime = -1;
    float skyboxBlend = 0;
    Ref<ParticleSystem> clouds;
    bool doingTunnel = false;  // the weather is held off
    float lightningTime = 0;   // within the cycle of thunderclaps
    float lastTime = 0;
    float lastLightningTime = 0;
};

std::vector<std::pair<std::string_view, SettingMaterial::Weather>> EnumNames(SettingMaterial::Weather);

}  // namespace game
