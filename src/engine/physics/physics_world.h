#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/oriented_box.h"
#include "engine/physics/rigid_body.h"

namespace engine {

class Simulation;

// Knows the enabled colliders and bodies, and runs each physics step. Internal to the engine.
//
// A collider gets a new id each time it is enabled. Contacts are kept and sent in the order of those ids, and a
// contact whose id is gone is forgotten without an end.
class PhysicsWorld {
public:
    struct Volume {
        std::uint64_t id = 0;
        BoxCollider* collider = nullptr;
        RigidBody* body = nullptr;  // of the same object, while enabled
        OrientedBox box;
        Bounds bounds;
        // What the box was last worked out from.
        std::uint32_t transformVersion = 0;
        Vec3 center{0};
        Vec3 size{-1};
        // The contact listeners of the object, found again whenever it has gained a component: components are
        // never taken away.
        std::vector<ContactListener*> listeners;
        std::size_t componentsSeen = 0;

        void Refresh();
        const std::vector<ContactListener*>& Listeners();
        bool IsSimulated() const { return body && !body->IsKinematic(); }
    };

    PhysicsWorld();
    ~PhysicsWorld();

    void Add(BoxCollider& collider);
    void Remove(const BoxCollider& collider);
    void Add(RigidBody& body);
    void Remove(const RigidBody& body);

    std::optional<RayHit> Raycast(const Ray& ray, float reach, LayerMask layers);
    std::vector<BoxCollider*> CollidersIn(const Bounds& region);

private:
    struct Contact {
        std::pair<std::uint64_t, std::uint64_t> ids;
        Ref<BoxCollider> first;
        Ref<BoxCollider> second;
        bool isSimulated;
    };
    using Callback = void (ContactListener::*)(BoxCollider&);

    void Step();
    // Those that the simulation saw meet count as touching too.
    std::vector<Contact> FindContacts(const std::vector<std::pair<const BoxCollider*, const BoxCollider*>>& met);
    void Announce(const std::vector<Contact>& before, const std::vector<Contact>& now);
    void Tell(const Contact& contact, Callback onTrigger, Callback onSolid = nullptr);
    void TellOneSide(std::uint64_t id, BoxCollider& collider, Callback callback, BoxCollider& other);
    bool IsPresent(std::uint64_t id) const;
    void AssignBody(const Object& object, RigidBody* body);

    std::vector<Volume> volumes;  // by id
    std::vector<RigidBody*> bodies;
    std::vector<Contact> contacts;
    std::vector<ContactListener*> told;  // the listeners of one side, taken out of its volume, which a handler may move
    std::uint64_t lastId = 0;
    std::unique_ptr<Simulation> simulation;  // only while some body is simulated
};

OrientedBox BoxOf(const BoxCollider& collider);

}  // namespace engine
