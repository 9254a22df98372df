/*
 * Folds the bytes of all drawing input into one running 64-bit value, in which order counts.
 * Pointers go in as addresses, so prints compare only within one run of the program.
 */
#include "engine/render/fingerprint.h"

namespace engine {

void Fingerprint::AddBytes(std::span<const std::byte> bytes) {
    constexpr std::uint64_t kPrime = 0x100000001b3;
    for (const std::byte each : bytes) value = (value ^ static_cast<std::uint64_t>(each)) * kPrime;
}

void Fingerprint::Add(const View& view) {
    AddValue(view.worldToView);
    AddValue(view.projection);
    AddValue(view.curvature);
    AddValue(view.light);
    AddValue(view.fogColor);
    AddValue(view.fogStart);
    AddValue(view.fogEnd);
}

void Fingerprint::Add(const DrawList& list) {
    AddBytes(std::span(list.Instances()));
    // Member by member, as the bool in a batch leaves padding with unspecified bytes. Mirroring
    // needs no entry: it follows from the instance's rows.
    for (const DrawList::Batch& batch : list.Batches()) {
        AddValue(batch.mesh);
        AddValue(batch.part);
        AddValue(batch.firstInstance);
        AddValue(batch.instanceCount);
        Add(*batch.material);
    }
}

void Fingerprint::Add(const FlatList& list) {
    AddBytes(std::span(list.vertices));
    for (const FlatList::Run& run : list.runs) {
        AddValue(run.firstVertex);
        AddValue(run.vertexCount);
        AddValue(run.style.additive);
        AddValue(run.style.opaque);
        AddValue(run.style.repeat);
        AddValue(run.style.inWorld);
        // No clip still adds a rectangle, with a negative size, so it differs from an empty clip
        // at 0.
        AddValue(run.style.clip.value_or(Rect{-1, -1, -1, -1}));
        Add(run.texture.get());
    }
}

void Fingerprint::Add(const Material& material) {
    AddValue(&material);
    AddValue(material.color);
    AddValue(material.tiling);
    AddValue(material.offset);
    AddValue(material.GetFloat("_Blend"));
    Add(material.texture.get());
    Add(material.GetTexture("_FrontTex").get());
}

void Fingerprint::Add(const Texture* texture) {
    AddValue(texture);
    // The address alone would not show a texture that was updated in place.
    if (texture) AddValue(texture->Version());
}

}  // namespace engine
