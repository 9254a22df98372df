/*
 * Runs one endless routine that moves the street's bend and the hour of the day and writes both
 * into the materials. OnStart first saves the configured brightness and offset, because the resets
 * and the end of dawn go by them. The hour lives in brightness, skyboxBlend, the fog and the
 * clouds, which StepLight moves together, while nightTime and dayTime decide in which direction.
 * The weather depends on IsNight and doingTunnel: nightfall starts it, a roof suspends it and late
 * dawn ends it. Menus change only what is shown, not the stored brightness.
 */
#include "game/track/setting_material.h"

#include "engine/core/random.h"
#include "engine/render/environment.h"
#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"
#include "game/foundation/sound_manager.h"
#include "game/gui/gui_controller.h"
#include "game/run/camera_follow.h"
#include "game/run/controller.h"
#include "game/run/game_controller.h"
#include "game/track/current_run.h"
#include "game/track/pattern_system.h"

namespace game {
namespace {

constexpr float kStepSeconds = 0.1f;

// The change in one step.
constexpr float inc = 0.5f;
constexpr float skyboxBlendInc = 0.004f;
// With the default brightness of 2.78 and brightnessMin of 1.5, dusk takes (2.78 - 1.5) / 0.01 =
// 128 steps, or about 13 seconds, and skyboxBlend reaches 128 * 0.004 = 0.512.
constexpr float brightnessInc = 0.01f;
constexpr float fogInc = 0.004f;
constexpr float cloudInc = 0.007f;

// At dawn the weather stops once the brightness is within this of the day's.
constexpr float partFactor = 0.5f;

constexpr float kThunderCycleSeconds = 30;
constexpr std::array kThunderclapSeconds{1, 11, 20, 22};

// A negative amount darkens. Nothing is clamped here, so a channel that dusk takes below 0 comes
// back to its old value at dawn.
Color Lightened(Color color, float amount) {
    return {color.r + amount, color.g + amount, color.b + amount, color.a};
}

Object* Effect(Ref<Object> GameController::*effect) {
    const GameController* game = GameController::Instance();
    return game ? (game->*effect).Get() : nullptr;
}

void ShowEffect(Ref<Object> GameController::*effect, bool shown) {
    if (Object* object = Effect(effect)) object->SetActive(shown);
}

void PlaceSnow(float z) {
    Object* snow = Effect(&GameController::snowParticles);
    if (snow) snow->SetLocalPosition({snow->LocalPosition().x, snow->LocalPosition().y, z});
}

// The other screens show the world by day, and keep the weather quiet.
bool IsStreetOnScreen() {
    const GUIController* gui = GUIController::Instance();
    return !gui || gui->IsPanelIni() || gui->IsPanelPlay();
}

bool IsPlayerInTunnel() {
    return current_run::Player() && current_run::Player()->IsTunnel();
}

// Rain and snow fall from the camera to this far beyond it.
constexpr float kWeatherReach = 28;

// Also while the camera comes up to a tunnel, or has not yet left one: the weather would fall under its roof.
bool IsWeatherUnderARoof() {
    if (IsPlayerInTunnel()) return true;
    const PatternSystem* street = PatternSystem::Instance();
    const GameController* game = GameController::Instance();
    if (!street || !street->GetLoadingComplete() || !game || !game->cameraFol) return false;
    const float cameraZ = game->cameraFol->Owner().Position().z;
    // With the camera at z 100 this asks for a tunnel between 100 and 128.
    return street->IsTunnelBetween(cameraZ, cameraZ + kWeatherReach);
}

}  // namespace

REGISTER_COMPONENT(SettingMaterial);

EnumTable<SettingMaterial::Weather> EnumNames(SettingMaterial::Weather) {
    return {{"Rain", SettingMaterial::Weather::Rain}, {"Snow", SettingMaterial::Weather::Snow}};
}

void SettingMaterial::Describe(Fields& fields) {
    FIELD(changeOffsetXOdds);
    FIELD(maxOffsetX);
    FIELD(dayNight);
    FIELD(offset);
    FIELD(brightness);
    FIELD(brightnessMin);
    FIELD(nightDuration);
    FIELD(dayDuration);
    FIELD(distance);
    FIELD(nightMode);
    FIELD(materials);
    STATE(dir);
    STATE(nightTime);
    STATE(dayTime);
    STATE(skyboxBlend);
}

// The starting values must be saved before InitCurve, whose InitNight and ResetCurve restore from
// them, and the clouds found before InitNight resets their colour.
void SettingMaterial::OnStart() {
    brightnessIni = brightness;
    offsetIni = offset;
    if (const Object* object = Effect(&GameController::cloudParticles)) clouds = object->Get<ParticleSystem>();
    InitCurve();
    StartRoutine(ChangeCurve());
}

void SettingMaterial::OnApplicationQuit() {
    for (const auto& material : materials) {
        material->SetVector("_QOffset", offsetIni);
        material->SetFloat("_Brightness", brightnessIni);
    }
}

// InitNight comes first because ResetCurve writes out the brightness and skyboxBlend that it sets.
void SettingMaterial::InitCurve() {
    InitNight();
    // Every later draw of the game follows from this.
    SeedRandom(static_cast<std::uint32_t>(LocalNow()));
    for (Material* material : AllMaterials()) {
        material->SetFloat("_Dist", distance);
        material->SetVector("_TexTiling", Vec4(material->tiling, 0, 0));
        material->SetVector("_TexOffset", Vec4(material->offset, 0, 0));
    }
    ResetCurve();
}

void SettingMaterial::InitNight() {
    skyboxBlend = 0;
    brightness = brightnessIni;
    if (clouds) clouds->startColor = Color().WithAlpha(clouds->startColor.a);
    nightMode = Weather::Rain;
    dayTime = -1;
    // The cycle now waits for dusk: nightTime is set and dayTime is -1, and UpdateNight acts on
    // the one that is positive and past.
    nightTime = GameTime() + dayDuration;
    DisableWeather();
    ShowEffect(&GameController::lightningParticles, false);
}

// Only the offset goes back; brightness and skyboxBlend are written as they stand, so the hour is
// kept. dir stays too, so in a run the bend sets out for its old target again.
void SettingMaterial::ResetCurve() {
    offset = offsetIni;
    WriteOffset();
    WriteBrightness(brightness);
    WriteSkyboxBlend();
}

Routine SettingMaterial::ChangeCurve() {
    for (;;) {
        if (current_run::IsPlaying() && !current_run::IsPaused() && current_run::IsPlayerAlive()) StepBend();
        if (dayNight) UpdateNight();
        co_await Seconds(kStepSeconds);
    }
}

void SettingMaterial::StepBend() {
    // A bend counts as finished within 5 of its target, which the steps below need not reach
    // exactly.
    if (std::abs(offset.x - maxOffsetX * dir) < 5 && RandomFloat(0, 100) < changeOffsetXOdds) dir = RandomFloat(-1, 2);
    const float target = maxOffsetX * dir;
    // Moves only while more than a whole step is missing, so the bend can't swing to and fro about
    // its target: at 39.7 with a target of 40 it stays, as 40.2 would be too far.
    if (offset.x + inc < target) {
        offset.x += inc;
    } else if (target < offset.x - inc) {
        offset.x -= inc;
    }
    WriteOffset();
}

void SettingMaterial::UpdateNight() {
    // Comes before the pause check, so that lastTime keeps up during a pause and no long gap is
    // added to the thunder cycle afterwards.
    ThunderSound();
    if (current_run::IsPaused()) return;
    // nightTime stays in the past all through dusk, so StepDusk is called on each step until it is
    // dark and nightTime becomes -1.
    if (nightTime > 0 && GameTime() > nightTime) {
        StepDusk();
    } else if (dayTime > 0 && GameTime() > dayTime) {
        StepDawn();
    }
    HoldWeatherInTunnel();
    DressMenus();
}

void SettingMaterial::StepDusk() {
    if (!IsNight()) {
        StepLight(-1);
        return;
    }
    dayTime = GameTime() + nightDuration;
    nightTime = -1;
    nightMode = RandomInt(0, 3) == 0 ? Weather::Rain : Weather::Snow;
    if (IsWeatherUnderARoof()) doingTunnel = true;
    if (!doingTunnel) StartWeather();
}

void SettingMaterial::StepDawn() {
    if (brightness >= brightnessIni) {
        dayTime = -1;
        nightTime = GameTime() + dayDuration;
        return;
    }
    StepLight(1);
    // By default that means above 2.28, about 78 steps into dawn, with some 50 steps of
    // brightening still to come.
    if (brightness > brightnessIni - partFactor) StopWeather();
}

// The sign is -1 at dusk and 1 at dawn. The stored brightness moves whichever screen is shown;
// screens other than the street's merely get the daytime value written.
void SettingMaterial::StepLight(float sign) {
    brightness += sign * brightnessInc;
    WriteBrightness(IsStreetOnScreen() ? brightness : brightnessIni);
    skyboxBlend -= sign * skyboxBlendInc;
    WriteSkyboxBlend();
    Color& fog = Environment::Current().fogColor;
    fog = Lightened(fog, sign * fogInc);
    if (clouds) clouds->startColor = Lightened(clouds->startColor, sign * cloudInc);
}

// skyboxBlend / skyboxBlendInc is the number of steps by which the world is darker than by day,
// and each took fogInc off the fog. A blend of 0.2 means 50 steps, so 0.2 comes off each channel.
// A colour set this way therefore agrees with the fog that StepLight shifts in place.
Color SettingMaterial::FogAtThisHour(Color dayColor) {
    return Instance() ? Lightened(dayColor, -Instance()->skyboxBlend * (fogInc / skyboxBlendInc)) : dayColor;
}

void SettingMaterial::HoldWeatherInTunnel() {
    if (!current_run::Player()) return;
    const bool held = IsNight() && IsWeatherUnderARoof();
    if (held && !doingTunnel) StopWeather();
    // The held flag also turns false when dawn begins under a roof; the second IsNight test then
    // keeps the weather from starting again.
    if (!held && doingTunnel && IsNight()) StartWeather();
    doingTunnel = held;
}

void SettingMaterial::DressMenus() {
    const GUIController* gui = GUIController::Instance();
    if (!gui) return;
    if (gui->IsPanelPlay()) {
        // Takes back the daylight of whatever screen came before.
        WriteBrightness(brightness);
        return;
    }
    if (IsNight() && gui->IsPanelIni()) {
        SoundManager::Instance()->Play("Rain");
    } else if (IsNight()) {
        SoundManager::Instance()->Stop("Rain");
    }
    const float shown = gui->IsPanelIni() && !gui->IsPanelReward() ? brightness : brightnessIni;
    for (const auto& material : materials) material->SetFloat("_Brightness", shown);
}

void SettingMaterial::ThunderSound() {
    if (!PatternSystem::Instance() || !PatternSystem::Instance()->GetLoadingComplete()) return;
    const float elapsed = GameTime() - std::exchange(lastTime, GameTime());
    const Object* lightning = Effect(&GameController::lightningParticles);
    if (!lightning || !lightning->IsActiveSelf() || lightningTime >= kThunderCycleSeconds) {
        lightningTime = 0;
        return;
    }
    lightningTime += elapsed;
    // The fraction is dropped, so every step from 11.0 to 11.9 matches the clap at 11; the check
    // below lets just the first one through.
    if (std::ranges::count(kThunderclapSeconds, static_cast<int>(lightningTime)) == 0) return;
    if (GameTime() - lastLightningTime <= 1) return;
    lastLightningTime = GameTime();
    if (IsStreetOnScreen()) SoundManager::Instance()->Play("Thunder");
}

// A snowy night has the lightning and the sound of rain as well.
void SettingMaterial::StartWeather() {
    EnableWeather();
    ShowEffect(&GameController::lightningParticles, true);
    SoundManager::Instance()->Play("Rain");
}

void SettingMaterial::StopWeather() {
    DisableWeather();
    ShowEffect(&GameController::lightningParticles, false);
    SoundManager::Instance()->Stop("Rain");
}

void SettingMaterial::EnableWeather() {
    // SmoothStartWeather gets here after a wait, in which the night may have ended.
    if (!IsNight()) return;
    ShowEffect(&GameController::snowParticles, nightMode == Weather::Snow);
    ShowEffect(&GameController::rainParticles, nightMode == Weather::Rain);
}

void SettingMaterial::DisableWeather() {
    ShowEffect(&GameController::snowParticles, false);
    ShowEffect(&GameController::rainParticles, false);
}

Routine SettingMaterial::SmoothStartWeather() {
    DisableWeather();
    co_await Seconds(0.2f);
    EnableWeather();
}

void SettingMaterial::SnowMoving() {
    PlaceSnow(15);
}

void SettingMaterial::SnowNormal() {
    PlaceSnow(10);
}

void SettingMaterial::LoadTemporalMaterial(const std::string& resourcesPath) {
    if (std::ranges::count(temporalMaterials, resourcesPath, &TemporalMaterial::ResourcesPath) > 0) return;
    const std::shared_ptr<Material> material = LoadAsset<Material>(resourcesPath);
    // WriteOffset is called only during a run and on a reset, so a material loaded in a menu has
    // to get the current bend here.
    material->SetVector("_QOffset", offset);
    material->SetFloat("_Brightness", brightness);
    temporalMaterials.push_back({resourcesPath, material});
}

void SettingMaterial::UnloadTemporalMaterial(const std::string& resourcesPath) {
    std::erase_if(temporalMaterials, [&](const TemporalMaterial& each) { return each.ResourcesPath == resourcesPath; });
}

// The pointers are borrowed: they last only as long as both lists are left alone, so use them at
// once.
std::vector<Material*> SettingMaterial::AllMaterials() const {
    std::vector<Material*> all;
    all.reserve(materials.size() + temporalMaterials.size());
    for (const auto& material : materials) all.push_back(material.get());
    for (const TemporalMaterial& each : temporalMaterials) all.push_back(each.Material.get());
    return all;
}

void SettingMaterial::WriteOffset() const {
    for (Material* material : AllMaterials()) material->SetVector("_QOffset", offset);
}

void SettingMaterial::WriteBrightness(float value) const {
    for (Material* material : AllMaterials()) material->SetFloat("_Brightness", value);
}

void SettingMaterial::WriteSkyboxBlend() const {
    if (const auto& sky = Environment::Current().sky) sky->SetFloat("_Blend", skyboxBlend);
}

void SettingMaterial::RefreshFlares(float& shaderTime) {
    if (!Instance() || GameTime() - shaderTime <= kStepSeconds) return;
    shaderTime = GameTime();
    Material::SetGlobalFloat("_Dist_Flare", Instance()->distance);
    Material::SetGlobalVector("_QOffset_Flare", Instance()->offset);
}

void SettingMaterial::MatchLightsToNight(const std::vector<Ref<Object>>& lights, float& updateLightT) {
    if (lights.empty() || GameTime() - updateLightT <= 1) return;
    updateLightT = GameTime();
    // Without a SettingMaterial IsNightNow is false, so the lights go off.
    SetAllActive(lights, IsNightNow());
}

}  // namespace game
