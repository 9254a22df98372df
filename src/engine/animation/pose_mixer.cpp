/*
 * Blends clips into one pose. Apply binds a clip's tracks to channels the first time it meets the
 * clip, adds up the weighted values in each channel, and writes the result to the object or field.
 * Clips that move the same property share a channel, which is how they blend. A channel's rest
 * value is read once, when the channel is made, and relative tracks build on it. Bindings are kept
 * by clip alone, so a mixer must stay with one root.
 */
#include "engine/animation/pose_mixer.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

using Property = AnimationClip::Property;

Vec4 Pack(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

Quat Unpack(Vec4 value) {
    // Quat's constructor takes w first, while Vec4 keeps it last.
    return {value.w, value.x, value.y, value.z};
}

Object* FindTarget(Object& root, const std::string& path) {
    if (path.empty() || path == ".") return &root;
    for (const Object* start : root.Subtree()) {
        // Where several objects have such a path below them, the first in Subtree order wins.
        if (Object* found = start->Child(path)) return found;
    }
    return nullptr;
}

// 0 for a field that is not made of floats.
int FloatsIn(const Fields::Field& field) {
    // Channels copy this many floats at the field's address, so a type added here must be laid out
    // as that many floats in a row.
    if (field.type == &codec::kType<float>) return 1;
    if (field.type == &codec::kType<Vec2>) return 2;
    if (field.type == &codec::kType<Vec3>) return 3;
    if (field.type == &codec::kType<Vec4> || field.type == &codec::kType<Color>) return 4;
    return 0;
}

}  // namespace

Vec4 PoseMixer::Channel::Read() const {
    switch (property) {
        case Property::Position: return {object->LocalPosition(), 0};
        case Property::Rotation: return Pack(object->LocalRotation());
        case Property::Scale: return {object->LocalScale(), 0};
        case Property::Active: return Vec4(object->IsActiveSelf() ? 1 : 0);
        case Property::Field: break;
    }
    Vec4 value(flag && *flag ? 1 : 0);
    // For a bool field numberCount is 0, so nothing is copied and numbers may be null.
    std::copy_n(numbers, numberCount, &value.x);
    return value;
}

void PoseMixer::Channel::Write(Vec4 value) const {
    switch (property) {
        case Property::Position: return object->SetLocalPosition(Vec3(value));
        // A blend of different rotations is shorter than a unit quaternion, so it needs
        // normalizing.
        case Property::Rotation: return object->SetLocalRotation(glm::normalize(Unpack(value)));
        case Property::Scale: return object->SetLocalScale(Vec3(value));
        // On and off blend as 1 and 0. An on at weight 0.4 over a rest of off gives 0.4, which is
        // off.
        case Property::Active: return object->SetActive(value.x >= 0.5f);
        case Property::Field: break;
    }
    if (flag) *flag = value.x >= 0.5f;
    std::copy_n(&value.x, numberCount, numbers);
}

void PoseMixer::Channel::Accumulate(Vec4 value, float share) {
    // A quaternion and its negation are one rotation: take the one that blends the short way round.
    if (property == Property::Rotation && glm::dot(value, sum) < 0) value = -value;
    sum += value * share;
    weight += share;
}

Vec4 PoseMixer::Channel::ValueOf(const AnimationClip::Track& track, float time) const {
    const Vec4 value = track.Evaluate(time);
    if (property == Property::Rotation) {
        // Angles are interpolated before they become a quaternion, so keys of 0 and 360 make a
        // full turn; as quaternions the two would be the same rotation.
        return Pack((track.relative ? Unpack(rest) : kNoRotation) * Euler(Vec3(value)));
    }
    if (!track.relative || track.stepped) return value;
    return property == Property::Scale ? rest * value : rest + value;
}

void PoseMixer::Apply(Object& root, std::span<const Layer> layers, Leftovers leftovers) {
    for (const Layer& layer : layers) {
        const std::vector<int>& bound = ChannelsOf(root, *layer.clip);
        const float time = layer.clip->Wrap(layer.time);
        for (std::size_t i = 0; i < bound.size(); ++i) {
            if (bound[i] == kUnbound) continue;
            // Taken only after ChannelsOf, which may grow the vector and move its elements.
            Channel& channel = channels[bound[i]];
            channel.Accumulate(channel.ValueOf(layer.clip->Tracks()[i], time), layer.weight);
        }
    }
    // By index, because switching an object on runs callbacks that may come back to this mixer.
    for (std::size_t i = 0; i < channels.size(); ++i) {
        Channel& channel = channels[i];
        const bool wasPosed = std::exchange(channel.posed, channel.weight > 0);
        // Under Rest, a channel that has just lost its last clip is written once more, with its
        // rest value. After that it is left alone until a clip moves it again.
        if (!channel.posed && !(wasPosed && leftovers == Leftovers::Rest)) continue;
        // A value of 8 at weight 0.25 over a rest of 4 gives 2 + 3 = 5. Where the weights add up
        // to more than 1, the division below turns the sum into an average.
        if (channel.weight < 1) channel.Accumulate(channel.rest, 1 - channel.weight);
        const Vec4 value = std::exchange(channel.sum, Vec4(0)) / std::exchange(channel.weight, 0.0f);
        if (channel.object) channel.Write(value);
    }
}

const std::vector<int>& PoseMixer::ChannelsOf(Object& root, const AnimationClip& clip) {
    const auto [entry, isNew] = bindings.try_emplace(&clip);
    if (isNew) {
        // Entry i belongs to track i, so a track that cannot be bound still gets a kUnbound entry.
        // As this runs once for a clip, its warnings are not repeated each frame.
        for (const AnimationClip::Track& track : clip.Tracks()) entry->second.push_back(Bind(root, track));
    }
    return entry->second;
}

int PoseMixer::Bind(Object& root, const AnimationClip::Track& track) {
    Channel channel{FindTarget(root, track.object), track.property};
    if (!channel.object) {
        if (!track.optional) LogWarning("{}: there is no '{}' below {}", track.where, track.object, root.Path());
        return kUnbound;
    }
    if (track.property == Property::Field && !BindField(channel, track)) {
        LogWarning("{}: {} has no field {}.{} that can be animated", track.where, channel.object->Path(),
                   track.component, track.field);
        return kUnbound;
    }
    const auto same = std::ranges::find_if(channels, [&](const Channel& other) {
        return other.object.Get() == channel.object.Get() && other.property == channel.property &&
               other.numbers == channel.numbers && other.flag == channel.flag;
    });
    const int index = static_cast<int>(same - channels.begin());
    if (same == channels.end()) {
        // Only a new channel reads its rest value. Where another clip already moves the property,
        // the current value may be an animated one.
        channel.rest = channel.Read();
        channels.push_back(channel);
    }
    return index;
}

bool PoseMixer::BindField(Channel& channel, const AnimationClip::Track& track) {
    for (const auto& component : channel.object->Components()) {
        if (component->TypeName() != track.component) continue;
        const Fields fields = Fields::Of(*component);
        const Fields::Field* field = fields.Find(track.field);
        if (!field) return false;
        if (field->type == &codec::kType<bool>) channel.flag = static_cast<bool*>(field->value);
        channel.numberCount = FloatsIn(*field);
        if (channel.numberCount > 0) channel.numbers = static_cast<float*>(field->value);
        return channel.flag || channel.numbers;
    }
    return false;
}

float FadeIn(float& weight, float frameSeconds, float fadeSeconds) {
    // From 0.2, a 0.03 s frame of a 0.1 s fade raises the weight to 0.5 and returns 0.5 / 0.8 =
    // 0.625, which takes a single other clip from 0.8 to 0.5. At weight 1 the others have no share
    // left, and returning 0 avoids a division by zero.
    const float othersBefore = 1 - weight;
    weight = fadeSeconds > 0 ? std::min(1.0f, weight + frameSeconds / fadeSeconds) : 1;
    return othersBefore > 0 ? (1 - weight) / othersBefore : 0;
}

}  // namespace engine
