#pragma once

// Materials are named in the library, data/materials/*.yaml. Fields and model files refer to them by that name.
//
//     asphalt:                       # every key is optional
//       texture: textures/road.png
//       color: "#ffffffff"           # what shows is vertex colour x texture x colour; there are no lights
//       blend: opaque                # or cutout (drops texels below half alpha), alpha, add
//       cull: back                   # or none
//       emissive: false              # true: not dimmed at night
//       fog: true
//       tiling: [1, 1]
//       offset: [0, 0]
//       order: 0                     # higher is drawn later; from 100 on, a blended one is drawn over widgets too
//       decal: false                 # true: wins against the surface it lies on, and goes under other blended things
//       depthTest: true              # false: shows through whatever is in front

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Fields;

enum class Blend { Opaque, Cutout, Alpha, Add };
enum class Cull { Back, None };

class Material {
public:
    static constexpr int kOrderOverWidgets = 100;

    // The library's own material, which all its users share. Throws DataError.
    static std::shared_ptr<Material> Load(const std::string& name);
    static bool Exists(const std::string& name);
    // The library's materials that something has named so far.
    static std::vector<std::shared_ptr<Material>> AllLoaded();
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    // Parameters by name. One that was never set reads as zero or null.
    //   "_MainTex", "_Color", "_TexTiling", "_TexOffset"    the members below
    //   "_QOffset", "_Dist", "_Brightness"    the world's bend and daylight (environment.h). The world has one of
    //                                         each, so writing them to any material writes them for all.
    //   "_Blend", "_FrontTex" and the other five faces      of a sky (environment.h)
    void SetFloat(std::string_view parameter, float value);
    float GetFloat(std::string_view parameter) const;
    void SetVector(std::string_view parameter, Vec4 value);
    Vec4 GetVector(std::string_view parameter) const;
    void SetTexture(std::string_view parameter, std::shared_ptr<Texture> value);
    std::shared_ptr<Texture> GetTexture(std::string_view parameter) const;

    // Parameters of no material: "_Dist_Flare" and "_QOffset_Flare".
    static void SetGlobalFloat(std::string_view parameter, float value);
    static void SetGlobalVector(std::string_view parameter, Vec4 value);
    static std::optional<float> GlobalFloat(std::string_view parameter);
    static std::optional<Vec4> GlobalVector(std::string_view parameter);

    bool IsBlended() const { return blend == Blend::Alpha || blend == Blend::Add; }
    void Describe(Fields& fields);

    std::string name;
    std::shared_ptr<Texture> texture;
    Color color;
    Blend blend = Blend::Opaque;
    Cull cull = Cull::Back;
    bool emissive = false;
    bool fog = true;
    Vec2 tiling{1};
    Vec2 offset{0};
    int order = 0;
    bool decal = false;
    bool depthTest = true;

private:
    std::map<std::string, Vec4, std::less<>> otherValues;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> otherTextures;
};

}  // namespace engine
