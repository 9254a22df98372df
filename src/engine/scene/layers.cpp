/*
 * Reads layers.yaml into one shared table of layer numbers, touch masks and tags, and answers
 * every lookup from it. Layers are given as names or numbers and end up as bit positions in a
 * LayerMask. LayerFromData fails on an unknown name, while LayerNamed reports it as -1.
 */
#include "engine/scene/layers.h"

#include <array>
#include <map>
#include <set>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/shared.h"

namespace engine {
namespace {

int ReadLayerNumber(const Data& data) {
    const long long number = data.Integer();
    if (number < 0 || number >= kLayerCount) data.Fail("a layer's number is from 0 to 31");
    return static_cast<int>(number);
}

// Layer names are read first, because the touching section resolves its keys and items through
// them.
struct LayerTable {
    LayerTable() {
        const Data data = LoadData("layers.yaml");
        data.AllowOnly({"layers", "touching", "tags"});
        for (const auto& [name, number] : data["layers"].Entries()) numbers[name] = ReadLayerNumber(number);
        for (const auto& [name, others] : data["touching"].Entries()) {
            const int layer = Read(Data::Scalar(name).PlacedAt(others));
            for (const Data& other : others.Items()) {
                // Touching is kept symmetric, so declaring it on one side is enough: layer 3
                // listing 5 sets bit 5 in touching[3] and bit 3 in touching[5].
                touching[layer].bits |= LayerMask::Of(Read(other)).bits;
                touching[Read(other)].bits |= LayerMask::Of(layer).bits;
            }
        }
        for (const Data& tag : data["tags"].Items()) tags.insert(tag.Text());
    }

    int Read(const Data& data) const {
        // A number is tried before a name, and needs no declared layer.
        if (data.TryInteger()) return ReadLayerNumber(data);
        const auto found = numbers.find(data.Text());
        if (found == numbers.end()) data.Fail("unknown layer '" + data.Text() + "'");
        return found->second;
    }

    std::map<std::string, int, std::less<>> numbers;
    std::array<LayerMask, kLayerCount> touching;
    std::set<std::string, std::less<>> tags;
};

}  // namespace

LayerMask LayerMask::FromData(const Data& data) {
    // A lone scalar is one layer or `all`. A list ORs its layers, so [0, 3] gives 1 | 8 = 9 and an
    // empty list gives a mask that matches nothing.
    if (data.IsScalar()) return data.Text() == "all" ? All() : Of(LayerFromData(data));
    LayerMask mask;
    for (const Data& layer : data.Items()) mask.bits |= Of(LayerFromData(layer)).bits;
    return mask;
}

int LayerNamed(std::string_view name) {
    const auto& numbers = Shared<LayerTable>().numbers;
    const auto found = numbers.find(name);
    return found == numbers.end() ? -1 : found->second;
}

int LayerFromData(const Data& data) {
    return Shared<LayerTable>().Read(data);
}

LayerMask LayersTouching(int layer) {
    return Shared<LayerTable>().touching[layer];
}

bool IsKnownTag(std::string_view tag) {
    return Shared<LayerTable>().tags.contains(tag);
}

}  // namespace engine
