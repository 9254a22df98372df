/*
 * Picks a layout preset for the screen and applies it to widgets and pictures. GUIResolution
 * chooses in OnCreate() and lives on across scenes; GUIRefresh then asks it to size the widget
 * roots and refresh the pictures below an object. Other code reads the choice by name through
 * DeviceName().
 */
#include "game/gui/gui_resolution.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "engine/widgets/pointer.h"
#include "engine/widgets/sprite.h"

namespace game {
namespace {

constexpr float kSameAspectTolerance = 0.01f;

float Aspect(int width, int height) {
    return static_cast<float>(width) / static_cast<float>(height);
}

float DifferenceFromScreen(float aspect) {
    return std::abs(Aspect(ScreenWidth(), ScreenHeight()) - aspect);
}

}  // namespace

REGISTER_COMPONENT(GUIResolution);
REGISTER_COMPONENT(GUIRefresh);
REGISTER_COMPONENT(GUITextureResolution);

void GUIResolution::Device::Describe(Fields& fields) {
    FIELD(name);
    FIELD(width);
    FIELD(height);
    FIELD(pixelSize);
}

void GUIResolution::Describe(Fields& fields) {
    FIELD(deviceList);
    FIELD(useForBothLandscapePortrait);
    STATE(device);
    fields.AddCheck([this](const Data& where) {
        // GetDevice() needs a valid index, and with an empty list device would stay at -1.
        if (deviceList.empty()) where.Fail("deviceList needs at least one preset");
    });
}

std::string GUIResolution::DeviceName() {
    return Instance() ? Instance()->GetDevice().name : std::string();
}

void GUIResolution::OnCreate() {
    Register(this);
    Owner().KeepAcrossScenes();
    GetResolution();
}

// The first preset of the screen's very size, or else the first of those nearest to its shape.
void GUIResolution::GetResolution() {
    device = -1;
    for (int i = 0; i < std::ssize(deviceList); ++i) {
        const glm::ivec2 size{deviceList[i].width, deviceList[i].height};
        if (size == App().screen || (useForBothLandscapePortrait && glm::ivec2(size.y, size.x) == App().screen)) {
            device = i;
            return;
        }
    }
    // The start value is never compared: checkAspect() takes the first candidate while device is
    // still -1. On a 1136x640 screen (1.775), a 960x640 preset (1.5) beats a 1024x768 one (1.333).
    float bestDifference = 0;
    for (int i = 0; i < std::ssize(deviceList); ++i) {
        checkAspect(i, Aspect(deviceList[i].width, deviceList[i].height), bestDifference);
        if (useForBothLandscapePortrait)
            checkAspect(i, Aspect(deviceList[i].height, deviceList[i].width), bestDifference);
    }
}

void GUIResolution::checkAspect(int index, float aspect, float& bestDifference) {
    const float difference = DifferenceFromScreen(aspect);
    if (device >= 0 && difference >= bestDifference) return;
    device = index;
    bestDifference = difference;
}

void GUIResolution::FixRoot() const {
    const Device& preset = GetDevice();
    // A 640x960 preset on a 960x640 screen differs by 0.83 in aspect, so it counts as turned and
    // its width, 640, becomes the height (times pixelSize).
    const bool isTurned =
        useForBothLandscapePortrait && DifferenceFromScreen(Aspect(preset.width, preset.height)) > kSameAspectTolerance;
    const int height = static_cast<int>(preset.pixelSize * static_cast<float>(isTurned ? preset.width : preset.height));
    // Inactive roots are included, so a panel opened later already has the right height.
    const std::vector<WidgetRoot*> roots = FindAll<WidgetRoot>(Inactive::Include);
    if (roots.empty()) LogWarning("no widget root to give the height {}", height);
    for (WidgetRoot* root : roots) {
        root->scaling = WidgetRoot::Scaling::FixedHeight;
        root->manualHeight = root->minimumHeight = root->maximumHeight = height;
    }
}

void GUIResolution::RefreshPanel(Object& go) const {
    FixRoot();
    for (GUITextureResolution* picture : go.GetAllInChildren<GUITextureResolution>()) picture->Refresh();
}

Routine GUIResolution::refreshColliders(Ref<Object> go) {
    co_await EndOfFrame();
    RefreshVisible(*go);
    co_await EndOfFrame();
    co_await EndOfFrame();
    FixColliders(*go);
    RefreshVisible(*go);
    co_await EndOfFrame();
    RefreshVisible(*go);
}

void GUIResolution::RefreshVisible(Object& go) {
    for (Widget* widget : go.GetAllInChildren<Widget>()) widget->UpdateAnchors();
}

void GUIResolution::FixColliders(Object& go) {
    for (Widget* widget : go.GetAllInChildren<Widget>()) {
        // Adds a collider only where one is missing, so repeated calls don't pile them up.
        if (!widget->Get<WidgetCollider>()) widget->Owner().Add<WidgetCollider>();
    }
}

void GUIRefresh::OnStart() {
    // Without a GUIResolution in the scene the widgets stay as they were laid out.
    if (const GUIResolution* presets = GUIResolution::Instance()) presets->RefreshPanel(Owner());
}

void GUITextureResolution::Describe(Fields& fields) {
    FIELD(ipad);
    FIELD(iphone);
}

void GUITextureResolution::Refresh() {
    const std::string device = GUIResolution::DeviceName();
    // These names must agree with the preset names and with CurrentLayout() in the shop; any other
    // name gets the ipad picture.
    Get<Picture>()->texture = device == "iPhone4" || device == "iPhone5" ? iphone : ipad;
}

}  // namespace game
