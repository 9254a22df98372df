#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace engine {

// Poses an object tree from a weighted mix of clips. Whatever weight is missing goes to the rest pose.
class PoseMixer {
public:
    struct Layer {
        const AnimationClip* clip;
        float time;
        float weight;
    };
    // What becomes of a property that an earlier mix moved and this one does not.
    enum class Leftovers { Keep, Rest };

    void Apply(Object& root, std::span<const Layer> layers, Leftovers leftovers);

private:
    // One property of one object, which any number of clips may move.
    struct Channel {
        Vec4 Read() const;
        void Write(Vec4 value) const;
        Vec4 ValueOf(const AnimationClip::Track& track, float time) const;
        void Accumulate(Vec4 value, float share);

        Ref<Object> object;
        AnimationClip::Property property;
        float* numbers = nullptr;  // of a field, which lives as long as the object
        int numberCount = 0;
        bool* flag = nullptr;
        Vec4 rest{0};
        Vec4 sum{0};
        float weight = 0;
        bool posed = false;
    };
    static constexpr int kUnbound = -1;

    const std::vector<int>& ChannelsOf(Object& root, const AnimationClip& clip);
    int Bind(Object& root, const AnimationClip::Track& track);
    static bool BindField(Channel& channel, const AnimationClip::Track& track);

    std::vector<Channel> channels;
    std::unordered_map<const AnimationClip*, std::vector<int>> bindings;  // a channel for each track
};

// Moves a cross-fade on by one frame: raises the incoming weight, and returns what to multiply the others by so that
// all still add up to 1.
float FadeIn(float& weight, float frameSeconds, float fadeSeconds);

}  // namespace engine
