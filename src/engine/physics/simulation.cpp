#include "engine/physics/simulation.h"

#include <algorithm>
#include <list>

#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// Radians per second. Any faster and a tumble reads as a blur.
constexpr float kTopAngularSpeed = 7;
// Solid boxes this near to a body are mirrored; it is farther than a body travels in one step.
constexpr float kNeighbourhood = 3;
constexpr float kGroundFriction = 1;
// Shorter steps keep a fast body from sinking deep before it is stopped.
constexpr int kSubSteps = 2;

btVector3 ToBullet(Vec3 vector) {
    return {vector.x, vector.y, vector.z};
}

Vec3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

btTransform PoseOf(const OrientedBox& box) {
    const Quat& q = box.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(box.center));
}

// What a Bullet body is made from. When any of it changes, the body is made anew.
struct Build {
    const void* source;
    Vec3 halfSize;
    float mass;  // 0 for a box that stands still
    int layer;
    bool isSolid;

    friend bool operator==(const Build&, const Build&) = default;
};

struct Proxy {
    explicit Proxy(const Build& build)
        : build(build),
          shape(ToBullet(glm::max(build.halfSize, 0.01f))),
          body(build.mass, nullptr, &shape, Inertia()) {}

    btVector3 Inertia() const {
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(build.mass, inertia);
        return inertia;
    }

    Build build;
    btBoxShape shape;
    btRigidBody body;
    bool isWanted = true;
};

}  // namespace

class Simulation::Mirror {
public:
    Mirror() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {}
    ~Mirror() {
        for (Proxy& proxy : proxies) world.removeRigidBody(&proxy.body);
    }
    Mirror(const Mirror&) = delete;
    Mirror& operator=(const Mirror&) = delete;

    btRigidBody& Place(const Build& build, const OrientedBox& box) {
        auto proxy = std::ranges::find(proxies, build, &Proxy::build);
        const bool isNew = proxy == proxies.end();
        if (isNew) proxy = proxies.emplace(proxies.end(), build);
        proxy->isWanted = true;
        proxy->body.setCenterOfMassTransform(PoseOf(box));
        if (isNew) {
            if (build.mass > 0) proxy->body.setActivationState(DISABLE_DEACTIVATION);
            const LayerMask touching = build.isSolid ? LayersTouching(build.layer) : LayerMask();
            world.addRigidBody(&proxy->body, static_cast<int>(LayerMask::Of(build.layer).bits),
                               static_cast<int>(touching.bits));
        }
        return proxy->body;
    }

    // Drops what was not placed since the last step, and moves the rest.
    void Advance() {
        std::erase_if(proxies, [this](Proxy& proxy) {
            if (std::exchange(proxy.isWanted, false)) return false;
            world.removeRigidBody(&proxy.body);
            return true;
        });
        for (int i = 0; i < kSubSteps; ++i) world.stepSimulation(kPhysicsStepSeconds / kSubSteps, 0);
    }

private:
    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo pools;
        pools.m_defaultMaxPersistentManifoldPoolSize = 64;
        pools.m_defaultMaxCollisionAlgorithmPoolSize = 64;
        return pools;
    }

    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::list<Proxy> proxies;
};

Simulation::Simulation() : mirror(std::make_unique<Mirror>()) {}

Simulation::~Simulation() = default;

void Simulation::Step(std::span<RigidBody* const> bodies, std::span<const PhysicsWorld::Volume> volumes) {
    struct Moving {
        RigidBody& body;
        const btRigidBody& twin;
        Vec3 centerInOwnAxes;
        Bounds neighbourhood;
    };
    std::vector<Moving> moving;

    for (RigidBody* body : bodies) {
        if (body->IsKinematic()) continue;
        const Object& object = body->Owner();
        const auto* collider = object.Get<BoxCollider>();
        const OrientedBox box = body->Box();
        const bool isSolid = collider && collider->IsEnabled() && !collider->isTrigger;
        btRigidBody& twin = mirror->Place({body, box.halfSize, body->mass, object.Layer(), isSolid}, box);

        const float spin = glm::length(body->angularVelocity);
        if (spin > kTopAngularSpeed) body->angularVelocity *= kTopAngularSpeed / spin;
        twin.setLinearVelocity(ToBullet(body->velocity * Clamp01(1 - body->drag * kPhysicsStepSeconds)));
        twin.setAngularVelocity(ToBullet(body->angularVelocity * Clamp01(1 - body->angularDrag * kPhysicsStepSeconds)));
        twin.setGravity({0, body->useGravity ? -kGravity : 0, 0});
        twin.setFriction(body->friction);
        twin.setRestitution(body->bounciness);

        const Bounds bounds = box.WorldBounds();
        moving.push_back({*body,
                          twin,
                          glm::conjugate(box.rotation) * (box.center - object.Position()),
                          {bounds.min - kNeighbourhood, bounds.max + kNeighbourhood}});
    }

    for (const PhysicsWorld::Volume& volume : volumes) {
        const auto isNear = [&volume](const Moving& each) { return each.neighbourhood.Overlaps(volume.bounds); };
        const bool isSolid = !volume.collider->isTrigger || volume.collider->blocksBodies;
        if (!isSolid || volume.IsSimulated() || std::ranges::none_of(moving, isNear)) continue;
        const Build build{volume.collider, volume.box.halfSize, 0, volume.collider->Owner().Layer(), true};
        btRigidBody& twin = mirror->Place(build, volume.box);
        // Bullet multiplies the two sides' values, so these leave the choice to the body.
        twin.setFriction(kGroundFriction);
        twin.setRestitution(1);
    }

    mirror->Advance();

    for (const Moving& each : moving) {
        const btTransform& pose = each.twin.getCenterOfMassTransform();
        const btQuaternion q = pose.getRotation();
        const Quat rotation(q.w(), q.x(), q.y(), q.z());
        each.body.Owner().SetRotation(rotation);
        each.body.Owner().SetPosition(FromBullet(pose.getOrigin()) - rotation * each.centerInOwnAxes);
        each.body.velocity = FromBullet(each.twin.getLinearVelocity());
        each.body.angularVelocity = FromBullet(each.twin.getAngularVelocity());
    }
}

}  // namespace engine
