#pragma once

// A clip is a YAML file, or the same map written in place wherever a list of clips or a state takes one.
//
//     name: Wave           # default: the file's name
//     length: 1.2          # default: the time of the last key
//     loop: true           # default: it plays once and leaves its last pose
//     tracks:
//       - object: Driver/Arm   # a path below the animated object, starting at any depth; left out, that object itself
//         optional: true       # say nothing when there is no such object
//         relative: true       # keys add to the pose the object had when first animated (scale multiplies)
//         smooth: false        # straight lines between keys; the default is a curve that never overshoots
//         position: {0: [0, 0, 0], 0.6: [0, 0.1, 0], 1.2: [0, 0, 0]}   # seconds: value
//         rotation: {0: [0, 0, 0], 1.2: [0, 360, 0]}
//         scale: {0: 1, 0.6: [1, 1.2, 1]}
//         active: {0: true, 0.6: false}
//         MeshRenderer.color: {0: "#ffffff", 1.2: "#ffffff00"}   # any declared float, vector, colour or bool field

#include <memory>
#include <string>
#include <vector>

#include "engine/core/data.h"
#include "engine/core/math.h"

namespace engine {

class AnimationClip {
public:
    enum class Property { Position, Rotation, Scale, Active, Field };

    struct Key {
        float time;
        Vec4 value;
        Vec4 slope;
    };
    // The keys of one property of one object.
    struct Track {
        Vec4 Evaluate(float time) const;

        std::string object;
        Property property = Property::Position;
        std::string component;  // of a field
        std::string field;
        bool optional = false;
        bool relative = false;
        bool smooth = true;
        bool stepped = false;
        std::vector<Key> keys;
        std::string where;
    };

    static std::shared_ptr<AnimationClip> Load(const std::string& path);
    static std::shared_ptr<AnimationClip> Parse(const Data& data, const std::string& defaultName);

    const std::string& Name() const { return name; }
    float Length() const { return length; }
    bool Loops() const { return loop; }
    const std::vector<Track>& Tracks() const { return tracks; }
    // Where in the clip it is after playing for that long.
    float Wrap(float time) const;

private:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
};

// A field that takes a clip's path, or the clip itself.
struct ClipSource {
    static ClipSource FromData(const Data& data);

    std::shared_ptr<AnimationClip> clip;
};

}  // namespace engine
