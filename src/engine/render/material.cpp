/*
 * Keeps the library of named materials and gives access to material parameters by name. The
 * library's first use gathers the descriptions; Load turns one into a Material on first request
 * and hands out that same object from then on. A parameter name leads to a member, to the current
 * Environment or to a map of other values, and setters and getters must agree on which. Global
 * parameters live in a table apart from the materials.
 */
#include "engine/render/material.h"

#include <fmt/format.h>

#include "engine/render/environment.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

using Values = std::map<std::string, Vec4, std::less<>>;

// Descriptions are gathered at once, but a material is only made, and its texture checked, when something names it.
struct Library {
    struct Entry {
        Data description;
        std::shared_ptr<Material> material;
    };

    Library() {
        for (const std::string& path : ListResources("materials", ".yaml")) {
            const Data file = LoadData(path);
            for (const auto& [name, description] : file.Entries()) {
                // try_emplace leaves an existing entry alone, so for a duplicate name `entry`
                // still holds the first description, whose place goes into the message.
                const auto [entry, isNew] = entries.try_emplace(name, Entry{description, nullptr});
                if (isNew) continue;
                description.Fail(fmt::format("material '{}' is also at {}", name, entry->second.description.Where()));
            }
        }
    }

    std::map<std::string, Entry> entries;
};

struct Globals {
    Values values;
};

std::optional<Vec4> Lookup(const Values& values, std::string_view parameter) {
    const auto found = values.find(parameter);
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

static EnumTable<Blend> EnumNames(Blend) {
    return {{"opaque", Blend::Opaque}, {"cutout", Blend::Cutout}, {"alpha", Blend::Alpha}, {"add", Blend::Add}};
}

static EnumTable<Cull> EnumNames(Cull) {
    return {{"back", Cull::Back}, {"none", Cull::None}};
}

void Material::Describe(Fields& fields) {
    FIELD(texture);
    FIELD(color);
    FIELD(blend);
    FIELD(cull);
    FIELD(emissive);
    FIELD(fog);
    FIELD(tiling);
    FIELD(offset);
    FIELD(order);
    FIELD(decal);
    FIELD(depthTest);
}

std::shared_ptr<Material> Material::Load(const std::string& name) {
    // Checked first so that an unknown name gives a DataError; at() below would throw
    // std::out_of_range.
    if (!Exists(name)) throw DataError(fmt::format("there is no material '{}' in materials/", name));
    // These refer into the shared entry, so assigning `material` is what stores it for later
    // calls. If ReadAs throws, it stays null and the next Load tries again.
    auto& [description, material] = Shared<Library>().entries.at(name);
    if (!material) {
        material = std::make_shared<Material>(ReadAs<Material>(description));
        material->name = name;
    }
    return material;
}

std::vector<std::shared_ptr<Material>> Material::AllLoaded() {
    std::vector<std::shared_ptr<Material>> made;
    for (const auto& [name, entry] : Shared<Library>().entries) {
        if (entry.material) made.push_back(entry.material);
    }
    return made;
}

bool Material::Exists(const std::string& name) {
    return Shared<Library>().entries.contains(name);
}

// The first three names write to the current Environment and leave this material as it was. Single
// numbers are taken from x, which is where SetFloat puts them; two-part values drop z and w.
void Material::SetVector(std::string_view parameter, Vec4 value) {
    if (parameter == "_QOffset") {
        Environment::Current().bend.offset = Vec2(value);
    } else if (parameter == "_Dist") {
        Environment::Current().bend.distance = value.x;
    } else if (parameter == "_Brightness") {
        Environment::Current().brightness = value.x;
    } else if (parameter == "_TexTiling") {
        tiling = Vec2(value);
    } else if (parameter == "_TexOffset") {
        offset = Vec2(value);
    } else if (parameter == "_Color") {
        color = {value.x, value.y, value.z, value.w};
    } else {
        otherValues[std::string(parameter)] = value;
    }
}

// Mirrors SetVector name by name; a name handled there but not here would read back as zero.
Vec4 Material::GetVector(std::string_view parameter) const {
    if (parameter == "_QOffset") return {Environment::Current().bend.offset, 0, 0};
    if (parameter == "_Dist") return {Environment::Current().bend.distance, 0, 0, 0};
    if (parameter == "_Brightness") return {Environment::Current().brightness, 0, 0, 0};
    if (parameter == "_TexTiling") return {tiling, 0, 0};
    if (parameter == "_TexOffset") return {offset, 0, 0};
    if (parameter == "_Color") return {color.r, color.g, color.b, color.a};
    return Lookup(otherValues, parameter).value_or(Vec4(0));
}

// The other three parts become 0, so "_Color" set this way to 0.5 is {0.5, 0, 0, 0}, with no
// alpha.
void Material::SetFloat(std::string_view parameter, float value) {
    SetVector(parameter, {value, 0, 0, 0});
}

float Material::GetFloat(std::string_view parameter) const {
    return GetVector(parameter).x;
}

// The conditional evaluates just the chosen side, so "_MainTex" adds no entry to the map.
void Material::SetTexture(std::string_view parameter, std::shared_ptr<Texture> value) {
    (parameter == "_MainTex" ? texture : otherTextures[std::string(parameter)]) = std::move(value);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view parameter) const {
    if (parameter == "_MainTex") return texture;
    const auto found = otherTextures.find(parameter);
    return found == otherTextures.end() ? nullptr : found->second;
}

void Material::SetGlobalFloat(std::string_view parameter, float value) {
    SetGlobalVector(parameter, {value, 0, 0, 0});
}

void Material::SetGlobalVector(std::string_view parameter, Vec4 value) {
    Shared<Globals>().values[std::string(parameter)] = value;
}

std::optional<float> Material::GlobalFloat(std::string_view parameter) {
    const auto value = GlobalVector(parameter);
    return value ? std::optional(value->x) : std::nullopt;
}

// An unset parameter gives no value instead of zero, which lets a caller such as FlareBend choose
// its own fallback.
std::optional<Vec4> Material::GlobalVector(std::string_view parameter) {
    return Lookup(Shared<Globals>().values, parameter);
}

}  // namespace engine
