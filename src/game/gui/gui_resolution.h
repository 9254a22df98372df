#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/prelude.h"

namespace engine {
class Texture;
}

namespace game {

// Chooses, once, the layout preset that suits the screen best.
class GUIResolution : public Component, public Singleton<GUIResolution> {
public:
    struct Device {
        std::string name;
        int width = 0;
        int height = 0;
        float pixelSize = 1;  // GUI units per pixel

        void Describe(Fields& fields);
    };

    std::vector<Device> deviceList;
    // A preset also matches the screen turned on its side.
    bool useForBothLandscapePortrait = false;

    const Device& GetDevice() const { return deviceList[device]; }
    // Empty in a scene without presets.
    static std::string DeviceName();

    // Gives every widget root the preset's height.
    void FixRoot() const;
    void RefreshPanel(Object& go) const;
    Routine refreshColliders(Ref<Object> go);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void GetResolution();
    void checkAspect(int index, float aspect, float& bestDifference);
    static void RefreshVisible(Object& go);
    static void FixColliders(Object& go);

    int device = -1;
};

// Applies the preset to the widgets at and below its object.
class GUIRefresh : public Component {
    void OnStart() override;
};

// Shows one picture on the small phones' presets and another on all others.
class GUITextureResolution : public Component {
public:
    std::shared_ptr<Texture> ipad;
    std::shared_ptr<Texture> iphone;

    void Refresh();
    void Describe(Fields& fields) override;

private:
    void OnStart() override { Refresh(); }
};

}  // namespace game
