#include "engine/render/particle_system.h"

#include "engine/render/draw_list.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

constexpr float kFullTurn = glm::two_pi<float>();
constexpr float kSwayRadiansPerSecond = 3;

// Gives each system its own seed, without touching the generator that the game's rules draw from.
struct Seeds {
    RandomGenerator random;
};

// Each of these is the same for every frame rate: under drag, speed decays as exp(-drag * t).
float SpeedLeft(float drag, float seconds) {
    return drag > 0 ? std::exp(-drag * seconds) : 1;
}
float DistancePerSpeed(float drag, float seconds) {
    return drag > 0 ? (1 - SpeedLeft(drag, seconds)) / drag : seconds;
}
float FallPerGravity(float drag, float seconds) {
    return drag > 0 ? (seconds - DistancePerSpeed(drag, seconds)) / drag : seconds * seconds / 2;
}

float ScaleOf(const Object& object) {
    return glm::length(Vec3(object.WorldMatrix()[0]));
}

std::vector<ParticleSystem*> SystemsFrom(const Object& object) {
    return object.GetAllInChildren<ParticleSystem>();
}

}  // namespace

REGISTER_COMPONENT(ParticleSystem);

static EnumTable<ParticleSystem::Shape> EnumNames(ParticleSystem::Shape) {
    using enum ParticleSystem::Shape;
    return {{"point", Point}, {"sphere", Sphere}, {"cone", Cone}, {"box", Box}, {"ring", Ring}};
}

static EnumTable<ParticleSystem::Space> EnumNames(ParticleSystem::Space) {
    return {{"local", ParticleSystem::Space::Local}, {"world", ParticleSystem::Space::World}};
}

static EnumTable<ParticleSystem::Facing> EnumNames(ParticleSystem::Facing) {
    using Facing = ParticleSystem::Facing;
    return {{"camera", Facing::Camera}, {"flat", Facing::Flat}, {"stretched", Facing::Stretched}};
}

ParticleSystem::Range ParticleSystem::Range::FromData(const Data& data) {
    const Vec2 ends = ReadAs<Vec2>(data);
    return {std::min(ends.x, ends.y), std::max(ends.x, ends.y)};
}

void ParticleSystem::Burst::Describe(Fields& fields) {
    FIELD(time);
    FIELD(count);
}

void ParticleSystem::Describe(Fields& fields) {
    Renderer::Describe(fields);
    FIELD(duration);
    FIELD(loop);
    FIELD(playOnEnable);
    FIELD(prewarm);
    FIELD(delay);
    FIELD(emission);
    FIELD(rate);
    FIELD(bursts);
    FIELD(maxParticles);
    FIELD(shape);
    FIELD(radius);
    FIELD(angle);
    FIELD(box);
    FIELD(lifetime);
    FIELD(speed);
    FIELD(velocity);
    FIELD(gravity);
    FIELD(drag);
    FIELD(sway);
    FIELD(size);
    FIELD(aspect);
    FIELD(sizeOverLife);
    FIELD(startColor);
    FIELD(colors);
    FIELD(colorOverLife);
    FIELD(alphaOverLife);
    FIELD(rotation);
    FIELD(spin);
    FIELD(tumble);
    FIELD(space);
    FIELD(facing);
    FIELD(stretch);
    fields.AddCheck([this](const Data& where) {
        if (duration <= 0 || lifetime.min <= 0) where.Fail("duration and lifetime must be above 0");
    });
}

void ParticleSystem::OnCreate() {
    Renderer::OnCreate();
    random = RandomGenerator(Shared<Seeds>().random.Int(0, 1 << 30));
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) PlayAlone();
}

void ParticleSystem::OnDisable() {
    // As a renderer's switch, disabling only hides it.
    if (Owner().IsActive()) return;
    particles.clear();
    running = paused = false;
}

void ParticleSystem::Play() {
    for (ParticleSystem* each : SystemsFrom(Owner())) each->PlayAlone();
}

void ParticleSystem::Stop() {
    for (ParticleSystem* each : SystemsFrom(Owner())) each->running = each->paused = false;
}

void ParticleSystem::Pause() {
    for (ParticleSystem* each : SystemsFrom(Owner())) each->paused = each->paused || each->IsPlaying();
}

void ParticleSystem::Clear() {
    for (ParticleSystem* each : SystemsFrom(Owner())) each->particles.clear();
}

bool ParticleSystem::IsPlaying() const {
    return !paused && (running || !particles.empty());
}

void ParticleSystem::PlayAlone() {
    if (std::exchange(paused, false) || running) return;
    running = true;
    time = -delay;
    owed = 0;
    warmUpDue = prewarm && loop;
}

void ParticleSystem::AfterFrame() {
    if (!IsPlaying()) return;
    // Not when it starts to play: its object is often placed only after that.
    if (std::exchange(warmUpDue, false)) {
        constexpr int kWarmUpSteps = 16;
        for (int step = 0; step < kWarmUpSteps; ++step) Advance(lifetime.max / kWarmUpSteps);
    }
    Advance(FrameTime());
}

void ParticleSystem::Advance(float seconds) {
    for (Particle& particle : particles) particle.age += seconds;
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    while (running && time + seconds >= duration) {
        const float rest = duration - time;
        EmitDue(rest);
        seconds -= rest;
        time = 0;
        running = loop;
    }
    if (running) EmitDue(seconds);
}

void ParticleSystem::EmitDue(float seconds) {
    const float from = std::exchange(time, time + seconds);
    if (!emission || time <= 0) return;
    for (const Burst& burst : bursts) {
        if (burst.time < from || burst.time >= time) continue;
        for (int i = 0; i < burst.count; ++i) Emit(0);
    }
    for (owed += rate * std::min(seconds, time); owed >= 1; --owed) Emit(rate > 0 ? (owed - 1) / rate : 0);
}

void ParticleSystem::Emit(float age) {
    if (ParticleCount() >= maxParticles) return;
    Motion launch = LaunchFromShape();
    launch.velocity *= Draw(speed);
    if (space == Space::World) {
        launch = {Owner().ToWorld(launch.position), glm::mat3(Owner().WorldMatrix()) * launch.velocity};
    }
    const Color tint = colors.empty() ? Color{} : colors[random.Int(0, static_cast<int>(colors.size()))];
    particles.push_back({launch.position, launch.velocity + velocity, startColor * tint, age, Draw(lifetime),
                         Draw(size), Draw(rotation), Draw(spin), random.Float(0, kFullTurn)});
}

// The velocity is of unit length.
ParticleSystem::Motion ParticleSystem::LaunchFromShape() {
    const float turn = random.Float(0, kFullTurn);
    const Vec2 around(std::cos(turn), std::sin(turn));
    switch (shape) {
        case Shape::Point:
        case Shape::Sphere: {
            const float z = random.Float(-1, 1);
            const Vec3 outward(around * std::sqrt(1 - z * z), z);
            return {shape == Shape::Sphere ? outward * radius * std::cbrt(random.Float(0, 1)) : Vec3(0), outward};
        }
        case Shape::Cone: {
            const float offCenter = std::sqrt(random.Float(0, 1));
            const float tilt = glm::radians(angle) * offCenter;
            return {Vec3(around * radius * offCenter, 0), Vec3(around * std::sin(tilt), std::cos(tilt))};
        }
        case Shape::Box: return {box * Vec3{Draw({-0.5f, 0.5f}), Draw({-0.5f, 0.5f}), Draw({-0.5f, 0.5f})}, kForward};
        case Shape::Ring: return {Vec3(around.x, 0, around.y) * radius, Vec3(around.x, 0, around.y)};
    }
    return {};
}

ParticleSystem::Motion ParticleSystem::WorldMotionOf(const Particle& particle) const {
    const float carried = DistancePerSpeed(drag, particle.age);
    Motion motion{particle.origin + particle.velocity * carried, particle.velocity * SpeedLeft(drag, particle.age)};
    if (space == Space::Local) {
        motion = {Owner().ToWorld(motion.position), glm::mat3(Owner().WorldMatrix()) * motion.velocity};
    }
    const float scale = ScaleOf(Owner());
    motion.position.y -= scale * gravity * FallPerGravity(drag, particle.age);
    motion.velocity.y -= scale * gravity * carried;
    if (sway != 0) {
        const float swing = std::sin(particle.phase + particle.age * kSwayRadiansPerSecond) - std::sin(particle.phase);
        motion.position.x += scale * sway * swing;
    }
    return motion;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float life = Clamp01(particle.age / particle.lifetime);
    Color shown = color * particle.color;
    if (!colorOverLife.empty()) {
        const std::size_t last = colorOverLife.size() - 1;
        const float place = life * static_cast<float>(last);
        const auto index = static_cast<std::size_t>(place);
        shown = shown * Lerp(colorOverLife[index], colorOverLife[std::min(index + 1, last)], glm::fract(place));
    }
    if (!alphaOverLife.IsEmpty()) shown.a *= Clamp01(alphaOverLife.Evaluate(life));
    return shown;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    const float growth = sizeOverLife.IsEmpty() ? 1 : sizeOverLife.Evaluate(particle.age / particle.lifetime);
    return particle.size * growth * ScaleOf(Owner());
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds bounds{Owner().Position(), Owner().Position()};
    for (const Particle& particle : particles) {
        const Vec3 position = WorldMotionOf(particle).position;
        const float reach = SizeOf(particle) / 2;
        bounds = {glm::min(bounds.min, position - reach), glm::max(bounds.max, position + reach)};
    }
    return bounds;
}

void ParticleSystem::Submit(DrawList& list) const {
    if (!material) return;
    const glm::mat3 turnToView(list.view.worldToView);
    for (const Particle& particle : particles) {
        const Motion motion = WorldMotionOf(particle);
        const Vec3 center(list.view.worldToView * Vec4(motion.position, 1));
        const float height = SizeOf(particle);
        const float flip = tumble == 0 ? 1 : std::cos(particle.phase + glm::radians(tumble) * particle.age);
        const float roll = glm::radians(particle.rotation + particle.spin * particle.age);

        Vec3 across(std::cos(roll), -std::sin(roll), 0);
        Vec3 up(-across.y, across.x, 0);
        float length = height * flip;
        if (facing == Facing::Flat) {
            across = turnToView * Vec3(across.x, 0, across.y);
            up = turnToView * Vec3(up.x, 0, up.y);
        } else if (facing == Facing::Stretched && motion.velocity != Vec3(0)) {
            up = Normalized(turnToView * motion.velocity);
            across = Normalized(glm::cross(up, list.view.LineOfSight(center)));
            length += glm::length(motion.velocity) * stretch;
        }
        list.AddSprite(*material, center, across * height * aspect, up * length, ColorOf(particle));
    }
}

}  // namespace engine
