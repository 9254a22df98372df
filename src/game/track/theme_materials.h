#pragma once

// What dresses the street for its theme. A theme without an entry of its own gets the defaults.

#include <memory>
#include <string>
#include <vector>

#include "game/prelude.h"

namespace engine {
class Material;
class Renderer;
class Texture;
}  // namespace engine

namespace game {

// The asset that holds every floor material.
class FloorMaterialSelector {
public:
    using MaterialPtr = std::shared_ptr<Material>;

    // Any of them may be absent.
    struct ThemeFloorMaterials {
        MaterialPtr defaultMaterial;
        MaterialPtr transitionWithTunnelMaterial;
        MaterialPtr crossCenterMaterial;
        MaterialPtr crossSideMaterial;

        void Describe(Fields& fields);
    };

    MaterialPtr tunnelFloorMaterial;
    ThemeFloorMaterials defaultFloor;
    std::vector<ThemeFloorMaterials> floorMaterialsByTheme;

    static std::shared_ptr<FloorMaterialSelector> Load(const std::string& path);

    const MaterialPtr& TunnelFloorMaterial() const { return tunnelFloorMaterial; }
    const MaterialPtr& GetMaterialForTheme(int themeId) const;
    const MaterialPtr& GetTransitionMaterialBetweenTunnelAndTheme(int themeId) const;
    const MaterialPtr& GetCrossCenterMaterialForTheme(int themeId) const;
    const MaterialPtr& GetCrossSideMaterialForTheme(int themeId) const;

    void Describe(Fields& fields);

private:
    const MaterialPtr& LookUp(int themeId, MaterialPtr ThemeFloorMaterials::*field) const;
};

// Changes the fog and the sky to the new theme's while the car is in a tunnel, where the change can't be seen.
class SkySelectorByTheme final : public Component {
public:
    struct SkySettings {
        Color skyColor;                 // the fog's
        Color tunnelColor{0, 0, 0, 0};  // the fog's inside this theme's tunnels, by day; clear keeps the sky's
        std::shared_ptr<Texture> skyboxTexture;

        void Describe(Fields& fields);
    };

    std::shared_ptr<Material> skyboxMaterial;
    SkySettings defaultSkySettings;
    std::vector<SkySettings> skySettingsByTheme;
    float fogColorChangeTimeInSeconds = 0;

    const SkySettings& getSkySettingsForTheme(int themeId) const;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void onPlay();
    void onPlayerUsedSaveMe();
    void resetEventSubscription();
    void initSkySettings();
    void changeSkySettingsIfNeeded();
    void changeSkyboxTexturesForTheme(const SkySettings& settings);
    void OnFrame() override;
    // Inside a tunnel the far end of the bore fades into the tunnel's own shade, not into the sky's.
    Color wantedFog() const;
    void fadeFogTo(Color dayColor);
    Routine changeFog(Color currentColor, Color newColor);

    SkySettings currentSkySettings;
    Color fogHeadingTo;  // the day colour of the fog, once a fade is over
    Color fogNow;        // and as it is
};

// Keeps the fixed ground before the first floor in the current theme.
class SetStartingFloorMaterial final : public Component {
public:
    std::shared_ptr<FloorMaterialSelector> floorMaterialSelector;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void setFloorMaterial();
};

// Paints a crossing block each time it is placed.
class SelectCrossMaterialsAccordingToTheme final : public Component {
public:
    std::vector<Ref<Renderer>> centerRenderers;
    std::vector<Ref<Renderer>> sideRenderers;
    std::shared_ptr<FloorMaterialSelector> floorMaterialSelector;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
};

// Only marks a floor: the conveyor paints floors itself.
class SelectFloorMaterialAccordingToTheme final : public Component {};

// Gives its renderer one of several materials, drawn each time it is enabled.
class MaterialSelector final : public Component {
public:
    Ref<Renderer> meshRenderer;
    Ref<Renderer> skinnedRenderer;  // used when there is no other
    std::vector<std::shared_ptr<Material>> materials;

    void SelectMaterial();

    void Describe(Fields& fields) override;

private:
    void OnEnable() override { SelectMaterial(); }
};

}  // namespace game
