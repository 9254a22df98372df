/*
 * Keeps a record of each enabled collider, answers spatial queries from those records and finds
 * the contacts of each physics step. A step runs the simulation if some body needs it, refreshes
 * the boxes, lists the touching pairs and compares them with the previous list to tell listeners
 * what began, ended or goes on. The records stay sorted by id, which the lookups by binary search
 * need. Handlers may add or remove colliders while they are being told, so each message looks its
 * colliders up anew.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/simulation.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The simulation keeps solid boxes from sinking into each other, so they are said to meet when this close.
constexpr float kSolidMargin = 0.05f;

bool Touch(const PhysicsWorld::Volume& a, const PhysicsWorld::Volume& b) {
    // Colliders of one object never touch each other.
    if (&a.collider->Owner() == &b.collider->Owner()) return false;
    return a.box.Overlaps(b.box, a.collider->isTrigger || b.collider->isTrigger ? 0 : kSolidMargin);
}

}  // namespace

OrientedBox BoxOf(const BoxCollider& collider) {
    const Object& object = collider.Owner();
    // The absolute value keeps the half size from turning negative under a mirrored scale, which
    // the overlap and ray tests could not work with.
    return {object.ToWorld(collider.center), object.Rotation(), glm::abs(collider.size * object.WorldScale()) * 0.5f};
}

void PhysicsWorld::Volume::Refresh() {
    const std::uint32_t version = collider->Owner().TransformVersion();
    if (version == transformVersion && center == collider->center && size == collider->size) return;
    transformVersion = version;
    center = collider->center;
    size = collider->size;
    box = BoxOf(*collider);
    bounds = box.WorldBounds();
}

const std::vector<ContactListener*>& PhysicsWorld::Volume::Listeners() {
    const Object& object = collider->Owner();
    if (componentsSeen != object.Components().size()) {
        listeners = object.GetAll<ContactListener>();
        componentsSeen = object.Components().size();
    }
    return listeners;
}

PhysicsWorld::PhysicsWorld() {
    Shared<FrameEvents>().OnSimulate.Add([this] { Step(); });
}

// Defined here because destroying the simulation needs its full type, which the header only
// declares.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(BoxCollider& collider) {
    Volume& volume = volumes.emplace_back();
    // Ids only grow and new volumes go to the end, so the vector stays sorted without a sort;
    // erasing keeps the order too.
    volume.id = ++lastId;
    volume.collider = &collider;
    // Covers a body that was enabled before its collider. In the opposite order, AssignBody fills
    // the body in.
    auto* body = collider.Get<RigidBody>();
    if (body && body->IsActiveAndEnabled()) volume.body = body;
}

void PhysicsWorld::Remove(const BoxCollider& collider) {
    std::erase_if(volumes, [&collider](const Volume& volume) { return volume.collider == &collider; });
}

void PhysicsWorld::Add(RigidBody& body) {
    bodies.push_back(&body);
    AssignBody(body.Owner(), &body);
}

void PhysicsWorld::Remove(const RigidBody& body) {
    std::erase(bodies, &body);
    AssignBody(body.Owner(), nullptr);
}

void PhysicsWorld::AssignBody(const Object& object, RigidBody* body) {
    for (Volume& volume : volumes) {
        if (&volume.collider->Owner() == &object) volume.body = body;
    }
}

std::optional<RayHit> PhysicsWorld::Raycast(const Ray& ray, float reach, LayerMask layers) {
    const Ray unit{ray.origin, Normalized(ray.direction)};
    const Vec3 end = unit.origin + unit.direction * reach;
    // The box around the whole ray, a cheap test that spares most far-off colliders the exact one.
    const Bounds swept{glm::min(unit.origin, end), glm::max(unit.origin, end)};
    std::optional<RayHit> nearest;
    for (Volume& volume : volumes) {
        if (!layers.Has(volume.collider->Owner().Layer())) continue;
        volume.Refresh();
        if (!volume.bounds.Overlaps(swept)) continue;
        const auto distance = volume.box.Entry(unit, reach);
        // On equal distances the collider that was enabled first stays.
        if (distance && (!nearest || *distance < nearest->distance)) {
            nearest = {volume.collider, unit.origin + unit.direction * *distance, *distance};
        }
    }
    return nearest;
}

std::vector<BoxCollider*> PhysicsWorld::CollidersIn(const Bounds& region) {
    std::vector<BoxCollider*> found;
    for (Volume& volume : volumes) {
        volume.Refresh();
        if (volume.bounds.Overlaps(region)) found.push_back(volume.collider);
    }
    return found;
}

void PhysicsWorld::Step() {
    Simulation::Met met;
    // Also true when there are no bodies at all. The simulation is then dropped, and a new one is
    // made once a body is simulated again.
    if (std::ranges::all_of(bodies, &RigidBody::IsKinematic)) {
        simulation.reset();
    } else {
        if (!simulation) simulation = std::make_unique<Simulation>();
        for (Volume& volume : volumes) volume.Refresh();
        met = simulation->Step(bodies, volumes);
    }
    // The new contacts are found and stored before any handler runs, so what a handler changes
    // shows in the next step's list.
    const std::vector<Contact> before = std::exchange(contacts, FindContacts(met));
    Announce(before, contacts);
}

std::vector<PhysicsWorld::Contact> PhysicsWorld::FindContacts(
    const std::vector<std::pair<const BoxCollider*, const BoxCollider*>>& met) {
    const auto haveMet = [&met](const Volume& a, const Volume& b) {
        // The search relies on `met` being sorted and on the lower address coming first in each
        // pair.
        const std::pair<const BoxCollider*, const BoxCollider*> pair = std::minmax(a.collider, b.collider);
        return std::ranges::binary_search(met, pair);
    };
    // Needed even after Step has refreshed them, since the simulation may have moved the objects
    // since.
    for (Volume& volume : volumes) volume.Refresh();

    std::vector<Contact> found;
    for (const Volume& mover : volumes) {
        if (!mover.body) continue;
        const LayerMask layers = LayersTouching(mover.collider->Owner().Layer());
        // Widened by the solid margin, or this quick test would reject solid boxes that are apart
        // but close enough to meet.
        const Bounds reach{mover.bounds.min - kSolidMargin, mover.bounds.max + kSolidMargin};
        for (const Volume& other : volumes) {
            // If both have bodies the pair comes up twice, and only the volume with the lower id
            // reports it: 3 and 7 are paired when 3 is the mover. If 3 has no body, the pair is
            // found from 7 instead. Equal ids rule out a volume paired with itself.
            const bool isTestedFromOtherSide = other.body && other.id <= mover.id;
            if (isTestedFromOtherSide || !layers.Has(other.collider->Owner().Layer())) continue;
            const bool touches = reach.Overlaps(other.bounds) && Touch(mover, other);
            if (!touches && (met.empty() || !haveMet(mover, other))) continue;
            // Lower id first, so that a pair has the same key in each step, whichever side was the
            // mover.
            const auto [first, second] = mover.id < other.id ? std::pair(&mover, &other) : std::pair(&other, &mover);
            const bool isSimulated = mover.IsSimulated() || other.IsSimulated();
            found.push_back({{first->id, second->id}, first->collider, second->collider, isSimulated});
        }
    }
    // Announce searches both this list and the previous one by ids.
    std::ranges::sort(found, {}, &Contact::ids);
    return found;
}

void PhysicsWorld::Announce(const std::vector<Contact>& before, const std::vector<Contact>& now) {
    const auto isIn = [](const std::vector<Contact>& list, const Contact& contact) {
        return std::ranges::binary_search(list, contact.ids, {}, &Contact::ids);
    };
    // With 1-2 and 2-3 before and 2-3 and 2-4 now, 2-4 begins, 1-2 ends, and then 2-3 and 2-4 both
    // stay.
    for (const Contact& contact : now) {
        if (!isIn(before, contact)) Tell(contact, &ContactListener::OnContactBegin, &ContactListener::OnCollision);
    }
    for (const Contact& contact : before) {
        // No solid callback is given here or for the stays, so two solid boxes hear of each other
        // only when they meet.
        if (!isIn(now, contact)) Tell(contact, &ContactListener::OnContactEnd);
    }
    for (const Contact& contact : now) Tell(contact, &ContactListener::OnContactStay);
}

void PhysicsWorld::Tell(const Contact& contact, Callback onTrigger, Callback onSolid) {
    // Asked for each message, because an earlier handler may have disabled either collider. It
    // must come before the references are followed.
    if (!IsPresent(contact.ids.first) || !IsPresent(contact.ids.second)) return;
    BoxCollider& first = *contact.first;
    BoxCollider& second = *contact.second;
    // One trigger is enough to make it a trigger contact. Two solid boxes of which neither is
    // simulated tell nobody.
    const Callback callback = first.isTrigger || second.isTrigger ? onTrigger : contact.isSimulated ? onSolid : nullptr;
    if (!callback) return;
    TellOneSide(contact.ids.first, first, callback, second);
    TellOneSide(contact.ids.second, second, callback, first);
}

// A handler of the first side may have switched off the second's collider, which is told all the same.
void PhysicsWorld::TellOneSide(std::uint64_t id, BoxCollider& collider, Callback callback, BoxCollider& other) {
    // Looked up by id rather than kept from before, as handlers of the first side may have moved
    // or removed volumes.
    const auto volume = std::ranges::lower_bound(volumes, id, {}, &Volume::id);
    if (volume != volumes.end() && volume->id == id) {
        told = volume->Listeners();
    } else {
        // The collider was switched off meanwhile and its volume is gone, so the listeners are
        // taken from the object itself.
        told = collider.Owner().GetAll<ContactListener>();
    }
    for (ContactListener* listener : told) (listener->*callback)(other);
}

bool PhysicsWorld::IsPresent(std::uint64_t id) const {
    return std::ranges::binary_search(volumes, id, {}, &Volume::id);
}

}  // namespace engine
