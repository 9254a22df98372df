#pragma once

//     ParticleSystem:                  # every key is optional; a range is one number or [min, max]
//       material: spark                # a blended one, usually
//       duration: 0.6                  # seconds of emission
//       loop: false
//       playOnEnable: true
//       prewarm: false                 # a looping system starts as if it had long been running
//       delay: 0
//       emission: true                 # the switch
//       rate: 0                        # per second
//       bursts: [{time: 0, count: 20}]
//       maxParticles: 300
//       shape: cone                    # point, sphere (outward), cone (along +z), box (along +z), ring (outward in xz)
//       radius: 0.1                    # of a sphere, a ring or a cone's base
//       angle: 25                      # of a cone
//       box: [1, 1, 1]
//       lifetime: [0.3, 0.6]
//       speed: [4, 8]
//       velocity: [0, 0, 0]            # added at birth, in the axes of `space`
//       gravity: 9.8                   # metres per second squared, down in the world
//       drag: 0                        # speed lost per second, as a rate
//       sway: 0                        # metres of fluttering from side to side
//       size: [0.1, 0.2]
//       aspect: 1                      # width over height
//       sizeOverLife: [[0, 1], [1, 0]] # a Curve
//       startColor: "#ffffff"
//       colors: ["#ffff00", "#ff8000"]     # each particle takes one at random
//       colorOverLife: ["#ffffff", "#ff0000"]   # evenly spaced
//       alphaOverLife: [[0, 1], [1, 0]]   # a Curve
//       rotation: [0, 360]
//       spin: [-90, 90]                # degrees per second
//       tumble: 0                      # degrees per second of flipping over, as paper does
//       space: local                   # or world: particles stay behind when the object moves
//       facing: camera                 # or flat (lying in xz), or stretched (along its motion)
//       stretch: 0.05                  # seconds of motion added to a stretched particle's length
//
// The object's scale scales the whole effect.

#include <vector>

#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    enum class Shape { Point, Sphere, Cone, Box, Ring };
    enum class Space { Local, World };
    enum class Facing { Camera, Flat, Stretched };

    // These four also act on the systems below this object. Play resumes a paused system and restarts a stopped one.
    void Play();
    // Emits no more; what is in the air lives on.
    void Stop();
    void Pause();
    void Clear();

    // Emitting or with particles in the air, and not paused.
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    Bounds WorldBounds() const override;
    void Submit(DrawList& list) const override;
    void Describe(Fields& fields) override;

    float duration = 1;
    bool loop = false;
    bool emission = true;
    float rate = 0;
    Color startColor;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Range {
        float min = 0;
        float max = 0;

        static Range FromData(const Data& data);
    };
    struct Burst {
        float time = 0;
        int count = 0;

        void Describe(Fields& fields);
    };
    // Only its birth is stored. Where it is now is worked out when it is drawn, so unseen particles cost next to
    // nothing.
    struct Particle {
        Vec3 origin;
        Vec3 velocity;
        Color color;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
        float phase;  // radians, of its swaying and tumbling
    };
    struct Motion {
        Vec3 position;
        Vec3 velocity;
    };

    void AfterFrame() override;
    void PlayAlone();
    void Advance(float seconds);
    void EmitDue(float seconds);
    void Emit(float age);
    Motion LaunchFromShape();
    float Draw(Range range) { return random.Float(range.min, range.max); }
    Motion WorldMotionOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    bool playOnEnable = true;
    bool prewarm = false;
    float delay = 0;
    std::vector<Burst> bursts;
    int maxParticles = 300;
    Shape shape = Shape::Point;
    float radius = 0;
    float angle = 25;
    Vec3 box{1};
    Range lifetime{1, 1};
    Range speed;
    Vec3 velocity{0};
    float gravity = 0;
    float drag = 0;
    float sway = 0;
    Range size{1, 1};
    float aspect = 1;
    Curve sizeOverLife;
    std::vector<Color> colors;
    std::vector<Color> colorOverLife;
    Curve alphaOverLife;
    Range rotation;
    Range spin;
    float tumble = 0;
    Space space = Space::Local;
    Facing facing = Facing::Camera;
    float stretch = 0.05f;

    std::vector<Particle> particles;
    RandomGenerator random;
    bool running = false;
    bool paused = false;
    bool warmUpDue = false;
    float time = 0;  // into the duration; negative during the delay
    float owed = 0;  // the fraction of a particle that the rate has built up
};

}  // namespace engine
