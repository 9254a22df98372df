/*
 * Picks materials, sky and fog from tables indexed by theme id and puts them on renderers and the
 * environment. The floor and crossing components ask a FloorMaterialSelector when they are
 * enabled, and the starting floor also on the street's events. The sky follows the run instead:
 * entering a tunnel brings in the current theme's settings, and OnFrame starts a fade whenever the
 * wanted fog differs from the last target. Fog colours are kept as day colours and darkened for
 * the hour only in SetFog.
 */
#include "game/track/theme_materials.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/render/environment.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "game/run/controller.h"
#include "game/run/game_controller.h"
#include "game/track/current_run.h"
#include "game/track/pattern_system.h"
#include "game/track/setting_material.h"

namespace game {
namespace {

// Gives 0 while there is no street, the same theme that initSkySettings starts from.
int CurrentTheme() {
    return PatternSystem::Instance() ? PatternSystem::Instance()->CurrentThemeId() : 0;
}

template <class Renderers>
void setMaterialTo(const Renderers& renderers, const std::shared_ptr<Material>& material) {
    for (Renderer* renderer : renderers) renderer->SetMaterial(material);
}

// The colour passed in must not be darkened yet, or the hour would count twice.
void SetFog(Color dayColor) {
    Environment::Current().fogColor = SettingMaterial::FogAtThisHour(dayColor);
}

}  // namespace

REGISTER_COMPONENT(SkySelectorByTheme);
REGISTER_COMPONENT(SetStartingFloorMaterial);
REGISTER_COMPONENT(SelectCrossMaterialsAccordingToTheme);
REGISTER_COMPONENT(SelectFloorMaterialAccordingToTheme);
REGISTER_COMPONENT(MaterialSelector);

void FloorMaterialSelector::ThemeFloorMaterials::Describe(Fields& fields) {
    FIELD(defaultMaterial);
    FIELD(transitionWithTunnelMaterial);
    FIELD(crossCenterMaterial);
    FIELD(crossSideMaterial);
}

void FloorMaterialSelector::Describe(Fields& fields) {
    FIELD(tunnelFloorMaterial);
    FIELD(defaultFloor);
    FIELD(floorMaterialsByTheme);
}

std::shared_ptr<FloorMaterialSelector> FloorMaterialSelector::Load(const std::string& path) {
    return std::make_shared<FloorMaterialSelector>(ReadAs<FloorMaterialSelector>(LoadData(path)));
}

// Falls back field by field: a theme with a floor of its own but no crossSideMaterial still gets
// the one in defaultFloor. Ids below 0 or past the end take every field from there. The result may
// be null, and it refers into this object, so it lasts no longer than the object does.
const std::shared_ptr<Material>& FloorMaterialSelector::LookUp(int themeId,
                                                               MaterialPtr ThemeFloorMaterials::*field) const {
    const bool hasOwn =
        themeId >= 0 && themeId < std::ssize(floorMaterialsByTheme) && floorMaterialsByTheme[themeId].*field;
    return (hasOwn ? floorMaterialsByTheme[themeId] : defaultFloor).*field;
}

const std::shared_ptr<Material>& FloorMaterialSelector::GetMaterialForTheme(int themeId) const {
    return LookUp(themeId, &ThemeFloorMaterials::defaultMaterial);
}

const std::shared_ptr<Material>& FloorMaterialSelector::GetTransitionMaterialBetweenTunnelAndTheme(int themeId) const {
    return LookUp(themeId, &ThemeFloorMaterials::transitionWithTunnelMaterial);
}

const std::shared_ptr<Material>& FloorMaterialSelector::GetCrossCenterMaterialForTheme(int themeId) const {
    return LookUp(themeId, &ThemeFloorMaterials::crossCenterMaterial);
}

const std::shared_ptr<Material>& FloorMaterialSelector::GetCrossSideMaterialForTheme(int themeId) const {
    return LookUp(themeId, &ThemeFloorMaterials::crossSideMaterial);
}

void SkySelectorByTheme::SkySettings::Describe(Fields& fields) {
    FIELD(skyColor);
    FIELD(tunnelColor);
    FIELD(skyboxTexture);
}

void SkySelectorByTheme::Describe(Fields& fields) {
    FIELD(skyboxMaterial);
    FIELD(defaultSkySettings);
    FIELD(skySettingsByTheme);
    FIELD(fogColorChangeTimeInSeconds);
    // skyboxMaterial is used without a test further on, so data that lacks one is refused here.
    fields.AddCheck([this](const Data& where) {
        if (!skyboxMaterial) where.Fail("the sky selector needs a skyboxMaterial");
    });
}

void SkySelectorByTheme::OnStart() {
    PatternSystem& street = *PatternSystem::Instance();
    street.OnLoadingComplete.Add(this, &SkySelectorByTheme::initSkySettings);
    // If loading was over before this subscribed, the event can't be relied on to come, so the sky
    // is set at once.
    if (street.GetLoadingPercent() >= 100) initSkySettings();

    GameController& game = *GameController::Instance();
    game.OnGameFinished.Add(this, &SkySelectorByTheme::initSkySettings);
    game.OnPlayerUsedSaveMe.Add(this, &SkySelectorByTheme::onPlayerUsedSaveMe);
    game.OnPlay.Add(this, &SkySelectorByTheme::onPlay);
}

void SkySelectorByTheme::onPlay() {
    // A run that was left without a crash is still subscribed.
    resetEventSubscription();
    Controller& player = *current_run::Player();
    player.OnEnterTunnel.Add(this, &SkySelectorByTheme::changeSkySettingsIfNeeded);
    player.OnPlayerDead.Add(this, &SkySelectorByTheme::resetEventSubscription);
}

void SkySelectorByTheme::resetEventSubscription() {
    current_run::Player()->OnEnterTunnel.RemoveAll(this);
    current_run::Player()->OnPlayerDead.RemoveAll(this);
}

// Dying removed both subscriptions, so the resumed run needs them again.
void SkySelectorByTheme::onPlayerUsedSaveMe() {
    onPlay();
    changeSkySettingsIfNeeded();
}

// Falls back for the whole entry, not field by field as the floor materials do.
const SkySelectorByTheme::SkySettings& SkySelectorByTheme::getSkySettingsForTheme(int themeId) const {
    return themeId >= 0 && themeId < std::ssize(skySettingsByTheme) ? skySettingsByTheme[themeId] : defaultSkySettings;
}

void SkySelectorByTheme::initSkySettings() {
    currentSkySettings = getSkySettingsForTheme(0);
    // A running fade would overwrite the colour on its next frame. Setting fogHeadingTo as well as
    // fogNow keeps OnFrame from starting a fade to a colour already reached.
    StopRoutine("changeFog");
    fogHeadingTo = fogNow = currentSkySettings.skyColor;
    SetFog(fogNow);
    changeSkyboxTexturesForTheme(currentSkySettings);
}

void SkySelectorByTheme::changeSkySettingsIfNeeded() {
    const SkySettings& settings = getSkySettingsForTheme(CurrentTheme());
    // All six faces share one texture, so the front one stands for them all.
    if (skyboxMaterial->GetTexture("_FrontTex") != settings.skyboxTexture) changeSkyboxTexturesForTheme(settings);
    // Must come before wantedFog, which reads currentSkySettings.
    currentSkySettings = settings;
    fadeFogTo(wantedFog());
}

void SkySelectorByTheme::OnFrame() {
    // No event is followed for leaving a tunnel, so the wanted colour is compared on each frame.
    fadeFogTo(wantedFog());
}

Color SkySelectorByTheme::wantedFog() const {
    const Controller* player = current_run::Player();
    const bool underARoof = player && player->IsTunnel() && currentSkySettings.tunnelColor.a > 0;
    return underARoof ? currentSkySettings.tunnelColor : currentSkySettings.skyColor;
}

void SkySelectorByTheme::fadeFogTo(Color dayColor) {
    // Compared with the target and not with fogNow, which differs during a fade and would restart
    // it on every frame.
    if (dayColor == fogHeadingTo) return;
    fogHeadingTo = dayColor;
    StopRoutine("changeFog");
    StartRoutine(changeFog(fogNow, dayColor), "changeFog");
}

void SkySelectorByTheme::changeSkyboxTexturesForTheme(const SkySettings& settings) {
    for (const char* face : {"_FrontTex", "_BackTex", "_LeftTex", "_RightTex", "_UpTex", "_DownTex"}) {
        skyboxMaterial->SetTexture(face, settings.skyboxTexture);
    }
}

// A new fade takes over from wherever the last one had come to.
Routine SkySelectorByTheme::changeFog(Color currentColor, Color newColor) {
    // A time of 0 skips the loop, and with it the division, and the colour is set at once. With a
    // time of 2 seconds and 0.5 gone, left is 1.5 and the mix is 1 - 0.75 = 0.25; the clamp
    // catches a last frame that takes left below 0.
    for (float left = fogColorChangeTimeInSeconds; left > 0;) {
        left -= FrameTime();
        fogNow = Lerp(currentColor, newColor, std::clamp(1 - left / fogColorChangeTimeInSeconds, 0.0f, 1.0f));
        SetFog(fogNow);
        co_await NextFrame();
    }
    fogNow = newColor;
    SetFog(fogNow);
}

void SetStartingFloorMaterial::Describe(Fields& fields) {
    FIELD(floorMaterialSelector);
}

void SetStartingFloorMaterial::OnEnable() {
    // Catches up with theme changes that happened while this was disabled and unsubscribed.
    setFloorMaterial();
    if (auto* street = PatternSystem::Instance()) {
        street->OnThemeChanged.Add(this, &SetStartingFloorMaterial::setFloorMaterial);
        street->OnRestarted.Add(this, &SetStartingFloorMaterial::setFloorMaterial);
    }
}

void SetStartingFloorMaterial::OnDisable() {
    if (auto* street = PatternSystem::Instance()) {
        street->OnThemeChanged.RemoveAll(this);
        street->OnRestarted.RemoveAll(this);
    }
}

void SetStartingFloorMaterial::setFloorMaterial() {
    setMaterialTo(Owner().GetAllInChildren<Renderer>(), floorMaterialSelector->GetMaterialForTheme(CurrentTheme()));
}

void SelectCrossMaterialsAccordingToTheme::Describe(Fields& fields) {
    FIELD(centerRenderers);
    FIELD(sideRenderers);
    FIELD(floorMaterialSelector);
}

// Follows no theme event, so a block keeps its materials until it is next enabled.
void SelectCrossMaterialsAccordingToTheme::OnEnable() {
    setMaterialTo(centerRenderers, floorMaterialSelector->GetCrossCenterMaterialForTheme(CurrentTheme()));
    setMaterialTo(sideRenderers, floorMaterialSelector->GetCrossSideMaterialForTheme(CurrentTheme()));
}

void MaterialSelector::Describe(Fields& fields) {
    FIELD(meshRenderer);
    FIELD(skinnedRenderer);
    FIELD(materials);
    fields.AddCheck([this](const Data& where) {
        if (materials.empty()) where.Fail("there are no materials to choose from");
    });
}

void MaterialSelector::SelectMaterial() {
    Renderer* renderer = meshRenderer ? meshRenderer : skinnedRenderer;
    // The upper bound is taken as exclusive, and the check in Describe refuses an empty list,
    // which would leave nothing to draw.
    if (renderer) renderer->SetMaterial(materials[RandomInt(0, static_cast<int>(materials.size()))]);
}

}  // namespace game
