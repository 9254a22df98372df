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
// Metres in one step. A solid box that moves farther was put somewhere else, rather than driven there.
constexpr float kFarthestDrive = 1.5f;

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
    const BoxCollider* collider;
    Vec3 halfSize;
    float mass;  // 0 for a box that stands still
    int layer;
    bool isSolid;

    friend bool operator==(const Build&, const Build&) = default;
};

struct Proxy {
    explicit Proxy(const Build& build)
        : build(build), shape(ToBullet(glm::max(build.halfSize, 0.01f))), body(build.mass, nullptr, &shape, Inertia()) {
        body.setUserPointer(const_cast<BoxCollider*>(build.collider));
    }

    // A box that stands still for the simulation may still be driven by its transform, like a car on the road. Bullet
    // is told how it moves within the step, so that it pushes what it runs into instead of sinking into it.
    bool IsDriven() const { return build.mass == 0; }
    void MoveAlong(float through) {
        btTransform pose;
        pose.setOrigin(lerp(from.getOrigin(), to.getOrigin(), through));
        pose.setRotation(slerp(from.getRotation(), to.getRotation(), through));
        body.setWorldTransform(pose);
    }

    btVector3 Inertia() const {
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(build.mass, inertia);
        return inertia;
    }

    Build build;
    btBoxShape shape;
    btRigidBody body;
    bool isWanted = true;
    btTransform from;  // where a driven box was at the start of the step,
    btTransform to;    // and where it is at its end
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
        const btTransform pose = PoseOf(box);
        if (proxy->IsDriven()) {
            const bool isPut = isNew || pose.getOrigin().distance(proxy->to.getOrigin()) > kFarthestDrive;
            proxy->from = isPut ? pose : proxy->to;
            proxy->to = pose;
            proxy->body.setWorldTransform(proxy->from);
            proxy->body.setInterpolationWorldTransform(proxy->from);
        } else {
            proxy->body.setCenterOfMassTransform(pose);
        }
        if (isNew) {
            if (proxy->IsDriven()) proxy->body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            proxy->body.setActivationState(DISABLE_DEACTIVATION);
            const LayerMask touching = build.isSolid ? LayersTouching(build.layer) : LayerMask();
            world.addRigidBody(&proxy->body, static_cast<int>(LayerMask::Of(build.layer).bits),
                               static_cast<int>(touching.bits));
        }
        return proxy->body;
    }

    // Drops what was not placed since the last step, and moves the rest.
    Simulation::Met Advance() {
        Simulation::Met met;
        std::erase_if(proxies, [this](Proxy& proxy) {
            if (std::exchange(proxy.isWanted, false)) return false;
            world.removeRigidBody(&proxy.body);
            return true;
        });
        for (int i = 1; i <= kSubSteps; ++i) {
            for (Proxy& proxy : proxies) {
                if (proxy.IsDriven()) proxy.MoveAlong(static_cast<float>(i) / kSubSteps);
            }
            world.stepSimulation(kPhysicsStepSeconds / kSubSteps, 0);
            NoteWhatMet(met);
        }
        return met;
    }

private:
    void NoteWhatMet(Simulation::Met& met) {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            if (manifold.getNumContacts() == 0) continue;
            const auto* first = static_cast<const BoxCollider*>(manifold.getBody0()->getUserPointer());
            const auto* second = static_cast<const BoxCollider*>(manifold.getBody1()->getUserPointer());
            if (first && second) met.emplace_back(std::min(first, second), std::max(first, second));
        }
    }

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

Simulation::Met Simulation::Step(std::span<RigidBody* const> bodies, std::span<const PhysicsWorld::Volume> volumes) {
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
        btRigidBody& twin = mirror->Place({body, collider, box.halfSize, body->mass, object.Layer(), isSolid}, box);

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
        const Build build{
            volume.collider, volume.collider, volume.box.halfSize, 0, volume.collider->Owner().Layer(), true};
        btRigidBody& twin = mirror->Place(build, volume.box);
        // Bullet multiplies the two sides' values, so these leave the choice to the body.
        twin.setFriction(kGroundFriction);
        twin.setRestitution(1);
    }

    Met met = mirror->Advance();

    for (const Moving& each : moving) {
        const btTransform& pose = each.twin.getCenterOfMassTransform();
        const btQuaternion q = pose.getRotation();
        const Quat rotation(q.w(), q.x(), q.y(), q.z());
        each.body.Owner().SetRotation(rotation);
        each.body.Owner().SetPosition(FromBullet(pose.getOrigin()) - rotation * each.centerInOwnAxes);
        each.body.velocity = FromBullet(each.twin.getLinearVelocity());
        each.body.angularVelocity = FromBullet(each.twin.getAngularVelocity());
    }
    std::ranges::sort(met);
    met.erase(std::ranges::unique(met).begin(), met.end());
    return met;
}

}  // namespace engine
