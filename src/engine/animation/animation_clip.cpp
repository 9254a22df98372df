/*
 * Reads animation clips from data and works out a track's value at a given time. Parse hands each
 * item to ReadTracks, which names a track's property, reads its keys and fits their slopes, so
 * that Evaluate has only to find two keys and blend them. The order matters: the loop flag must be
 * known before slopes are fitted, and the property before values are read. Bad input fails at its
 * place in the data.
 */
#include "engine/animation/animation_clip.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"

namespace engine {
namespace {

using Key = AnimationClip::Key;
using Property = AnimationClip::Property;
using Track = AnimationClip::Track;

// Brings each kind of field to four numbers, so that tracks can blend them all alike. A flag or a
// single number fills all four, and text that starts with # is read as a colour.
Vec4 ReadFieldValue(const Data& data) {
    if (data.IsList()) {
        const int count = static_cast<int>(data.Items().size());
        if (count < 2 || count > 4) data.Fail("expected two to four numbers");
        // What a short list leaves out stays 1, so a colour of three numbers is opaque: [0.2, 0.4,
        // 0.6] becomes (0.2, 0.4, 0.6, 1).
        Vec4 value(1);
        codec::ReadNumbers(data, &value.x, count);
        return value;
    }
    if (const auto flag = data.TryBool()) return Vec4(*flag ? 1 : 0);
    if (!data.Text().starts_with('#')) return Vec4(data.Number());
    const Color color = codec::ReadColor(data);
    return {color.r, color.g, color.b, color.a};
}

Vec4 ReadValue(Property property, const Data& data) {
    if (property == Property::Field) return ReadFieldValue(data);
    if (property == Property::Active) return Vec4(data.Bool() ? 1 : 0);
    return {ReadAs<Vec3>(data), 0};
}

// The harmonic mean of the neighbouring gradients, and level at a peak: a curve with these slopes never overshoots.
Vec4 SlopeBetween(Vec4 before, Vec4 after) {
    Vec4 slope(0);
    for (int i = 0; i < 4; ++i) {
        // Each component is fitted by itself. Gradients 2 and 6 give 2 * 2 * 6 / 8 = 3, while 2
        // and -1 differ in sign and leave 0. The test also keeps the divisor from being 0.
        if (before[i] * after[i] > 0) slope[i] = 2 * before[i] * after[i] / (before[i] + after[i]);
    }
    return slope;
}

// A clip that plays once eases in and out; a loop runs through its seam.
void FitSlopes(std::vector<Key>& keys, bool loop) {
    // A single key has no gradient, and its slope stays 0.
    if (keys.size() < 2) return;
    const auto gradient = [&](std::size_t i) {
        // ReadKeys has made sure that times strictly rise, so this never divides by 0.
        return (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    };
    for (std::size_t i = 1; i + 1 < keys.size(); ++i) keys[i].slope = SlopeBetween(gradient(i - 1), gradient(i));
    // The last stretch counts as the one before the first key, so both ends share a slope and the
    // loop passes its seam without a kink. Otherwise the ends keep slope 0.
    if (loop) keys.front().slope = keys.back().slope = SlopeBetween(gradient(keys.size() - 2), gradient(0));
}

void ReadKeys(Track& track, const Data& keys, bool loop) {
    for (const auto& [text, value] : keys.Entries()) {
        const float time = Data::Scalar(text).PlacedAt(value).Number();
        // Equal times are refused as well: Evaluate searches the keys by time and divides by the
        // gap between them.
        if (time < 0 || (!track.keys.empty() && time <= track.keys.back().time)) {
            value.Fail("the times of keys must rise from 0");
        }
        track.keys.push_back({time, ReadValue(track.property, value), Vec4(0)});
        // A flag has no halfway value, so such a track holds each key until the next one. The last
        // key read decides.
        track.stepped = value.IsScalar() && value.TryBool().has_value();
    }
    // Parse and Evaluate read the first or last key without checking that there is one.
    if (track.keys.empty()) keys.Fail("a track needs at least one key");
    FitSlopes(track.keys, loop);
}

void NameProperty(Track& track, const std::string& name, const Data& where) {
    static const std::map<std::string, Property> kOwnProperties{{"position", Property::Position},
                                                                {"rotation", Property::Rotation},
                                                                {"scale", Property::Scale},
                                                                {"active", Property::Active}};
    if (const auto own = kOwnProperties.find(name); own != kOwnProperties.end()) {
        track.property = own->second;
        return;
    }
    // Splits at the first dot, so anything after a second one stays in the field's name: "A.b.c"
    // gives component "A" and field "b.c".
    const auto dot = name.find('.');
    if (dot == std::string::npos) {
        where.Fail(fmt::format("'{}' is not position, rotation, scale, active or Component.field", name));
    }
    track.property = Property::Field;
    track.component = name.substr(0, dot);
    track.field = name.substr(dot + 1);
}

// One item of `tracks` holds a track for each property that it names.
void ReadTracks(const Data& item, bool loop, std::vector<Track>& tracks) {
    Track common;
    // Properties wait until the whole item is read, since a setting such as "smooth" may come
    // after them and still applies to each.
    std::vector<const Data::Entry*> properties;
    for (const Data::Entry& entry : item.Entries()) {
        if (entry.key == "object") {
            common.object = entry.value.Text();
        } else if (entry.key == "optional") {
            common.optional = entry.value.Bool();
        } else if (entry.key == "relative") {
            common.relative = entry.value.Bool();
        } else if (entry.key == "smooth") {
            common.smooth = entry.value.Bool();
        } else {
            properties.push_back(&entry);
        }
    }
    for (const Data::Entry* entry : properties) {
        // The reference holds only until the next track is added, which may move the vector's
        // contents.
        Track& track = tracks.emplace_back(common);
        track.where = entry->value.Where();
        NameProperty(track, entry->key, entry->value);
        ReadKeys(track, entry->value, loop);
    }
}

}  // namespace

Vec4 AnimationClip::Track::Evaluate(float time) const {
    // Finds the first key later than the time, so a time exactly on a key yields that key's value.
    // Before the first key the first value holds, and after the last key the last one.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& last = *std::prev(next);
    if (next == keys.end() || stepped) return last.value;

    const float span = next->time - last.time;
    const float t = (time - last.time) / span;
    if (!smooth) return glm::mix(last.value, next->value, t);
    // A cubic Hermite curve: it meets both values and has each key's slope there. Slopes are per
    // unit of time, so the span scales them to t. With slopes of 0, going from 0 to 10, t = 0.25
    // gives 1.5625 where a straight line gives 2.5.
    return glm::mix(last.value, next->value, t * t * (3 - 2 * t)) +
           span * t * (1 - t) * (last.slope * (1 - t) - next->slope * t);
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& path) {
    return Parse(LoadData(path), std::filesystem::path(path).stem().string());
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const Data& data, const std::string& defaultName) {
    data.AllowOnly({"name", "length", "loop", "tracks"});
    auto clip = std::make_shared<AnimationClip>();
    const Data* name = data.Find("name");
    clip->name = name ? name->Text() : defaultName;
    if (const Data* loop = data.Find("loop")) clip->loop = loop->Bool();
    if (const Data* tracks = data.Find("tracks")) {
        for (const Data& item : tracks->Items()) ReadTracks(item, clip->loop, clip->tracks);
    }
    // Unless the data names a length, the latest key of all tracks sets it. A named one wins even
    // if shorter than the keys; if longer, the last values hold until the end.
    for (const Track& track : clip->tracks) clip->length = std::max(clip->length, track.keys.back().time);
    if (const Data* length = data.Find("length")) {
        clip->length = length->Number();
        if (clip->length < 0) length->Fail("a length can't be negative");
    }
    return clip;
}

float AnimationClip::Wrap(float time) const {
    // Rounding down wraps negative times too: with length 2, 2.5 becomes 0.5 and -0.5 becomes 1.5.
    // A loop of length 0 would divide by 0, so it is clamped to 0 instead.
    if (loop && length > 0) return time - std::floor(time / length) * length;
    return std::clamp(time, 0.0f, length);
}

ClipSource ClipSource::FromData(const Data& data) {
    // A map is a clip written out in place, called "Clip" unless it names itself. Other data is
    // read as a shared clip, with null refused first.
    if (data.IsMap()) return {AnimationClip::Parse(data, "Clip")};
    if (data.IsNull()) data.Fail("expected a clip");
    return {ReadAs<std::shared_ptr<AnimationClip>>(data)};
}

}  // namespace engine
