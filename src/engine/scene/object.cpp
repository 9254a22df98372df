/*
 * Implements the scene tree's objects: copying, activation, hierarchy, search and transforms.
 * Objects are made outside the scene and then admitted to it, so a copy can be completed before it
 * becomes active. Changes to activation or parent first settle the flags of the subtree and then
 * refresh its components. Local transform values are the stored truth; world values are a cache
 * that setters mark stale down the subtree and that is rebuilt on the next read.
 */
#include "engine/scene/object.h"

#include <stdexcept>

#include "engine/scene/component_types.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Dividing by a scale of zero would leave a transform that never recovers.
Vec3 Unscaled(Vec3 value, Vec3 scale) {
    // An axis with zero scale keeps its value: (6, 4, 5) by (2, 0, 1) gives (3, 4, 5).
    for (int axis = 0; axis < 3; ++axis) {
        if (scale[axis] != 0) value[axis] /= scale[axis];
    }
    return value;
}

using ComponentPairs = std::vector<std::pair<const Component*, Component*>>;

// Builds the objects and components of the copy but leaves the declared fields alone. It records
// each original with its counterpart in `map`, and the component pairs whose fields are still to
// be copied.
Object& CopyTree(const Object& source, CopyMap& map, ComponentPairs& pairs) {
    Scene& scene = Shared<Scene>();
    Object& copy = scene.MakeOutside(source.Name());
    map[&source] = &copy;
    copy.SetTag(source.Tag());
    copy.SetLayer(source.Layer());
    copy.SetActive(source.IsActiveSelf());
    copy.SetLocalPosition(source.LocalPosition());
    copy.SetLocalRotation(source.LocalRotation());
    copy.SetLocalScale(source.LocalScale());
    for (const auto& component : source.Components()) {
        auto made = MakeComponentLike(*component);
        if (!made) throw std::logic_error(source.Path() + " has a component without REGISTER_COMPONENT");
        made->SetEnabled(component->IsEnabled());
        // Must come before the move below, which leaves `made` empty.
        map[component.get()] = made.get();
        pairs.emplace_back(component.get(), &copy.Add(std::move(made)));
    }
    for (const Object* child : source.Children()) scene.Reparent(CopyTree(*child, map, pairs), &copy);
    return copy;
}

// Fields are copied in a second pass, once `map` covers the whole tree, because a reference may
// point to an object or component that the walk reaches later. A reference to something outside
// the source keeps its target.
Object& CopyOutside(const Object& source) {
    CopyMap map;
    ComponentPairs pairs;
    Object& copy = CopyTree(source, map, pairs);
    for (const auto& [from, to] : pairs) Fields::Of(*to).CopyFrom(Fields::Of(*from), map);
    return copy;
}

// Depth first, testing an object before its children. An inactive object is skipped with all below
// it, since nothing under it can be active.
template <class Test>
Object* FindActive(const std::vector<Object*>& objects, const Test& test) {
    for (Object* object : objects) {
        if (!object->IsActive()) continue;
        if (test(*object)) return object;
        if (Object* below = FindActive(object->Children(), test)) return below;
    }
    return nullptr;
}

}  // namespace

Object::~Object() = default;

// The child takes its parent's layer before it is admitted, so that code run by admission already
// sees it.
Object& Object::Create(std::string name, Object* parent) {
    Object& object = Shared<Scene>().MakeOutside(std::move(name));
    if (parent) object.layer = parent->layer;
    Shared<Scene>().Admit(object, parent);
    return object;
}

void Object::SetLayerRecursively(int value) {
    for (Object* object : Subtree()) object->layer = value;
}

std::string Object::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

// Under an inactive parent this changes just the object's own flag; the hierarchy flag follows
// when the parent becomes active.
void Object::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActivation();
}

// All the flags change before any callback runs, so that a callback sees the whole subtree in its new state.
void Object::RefreshActivation() {
    std::vector<Ref<Object>> changed;
    MarkActivation(changed);
    NotifyActivation(changed);
}

// A root depends on being in the scene, any other object on its parent's flag, which is why
// parents are updated first. An object whose state stays the same ends the walk, as its children
// then have nothing new to inherit. Routines stop here, before the callbacks of NotifyActivation.
void Object::MarkActivation(std::vector<Ref<Object>>& changed) {
    const bool active = activeSelf && (parent ? parent->activeInHierarchy : inScene);
    if (active == activeInHierarchy) return;
    activeInHierarchy = active;
    changed.emplace_back(this);
    if (!active) {
        for (const auto& component : components) component->StopAllRoutines();
    }
    for (Object* child : children) child->MarkActivation(changed);
}

// The list holds Refs because callbacks run while it is being walked; one that reads as null by
// its turn is skipped.
void Object::NotifyActivation(const std::vector<Ref<Object>>& changed) {
    for (const Object* object : changed) {
        // By index, since a callback may add a component.
        for (std::size_t i = 0; object && i < object->components.size(); ++i) object->components[i]->Refresh();
    }
}

void Object::Destroy(float afterSeconds) {
    Shared<Scene>().DestroyLater(*this, afterSeconds);
}

// Covers this object and its own components, not its children.
void Object::ExpireWithComponents() {
    Expire();
    for (const auto& component : components) component->Expire();
}

void Object::SetParent(Object* newParent) {
    if (newParent == parent) return;
    // The world values are taken before the move, since afterwards they would be computed through
    // the new parent. The setters then turn them back into local ones: a world scale of 6 under a
    // parent scaled by 2 becomes a local 3.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    Shared<Scene>().Reparent(*this, newParent);
    SetPosition(position);
    SetRotation(rotation);
    SetLocalScale(parent ? Unscaled(scale, parent->WorldScale()) : scale);
    RefreshActivation();
}

void Object::AttachTo(Object* newParent) {
    Shared<Scene>().Reparent(*this, newParent);
    RefreshActivation();
}

// Follows one name per call: "Body/Driver" looks for "Body" here and then asks that child for
// "Driver". Among children with the same name, the first one is followed.
Object* Object::Child(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const auto found = std::ranges::find(children, path.substr(0, slash), &Object::name);
    if (found == children.end()) return nullptr;
    return slash == std::string_view::npos ? *found : (*found)->Child(path.substr(slash + 1));
}

bool Object::IsBelow(const Object& ancestor) const {
    return parent && (parent == &ancestor || parent->IsBelow(ancestor));
}

std::vector<Object*> Object::Subtree(Inactive inactive) {
    std::vector<Object*> found;
    std::vector<Object*> toVisit{this};
    while (!toVisit.empty()) {
        Object* object = found.emplace_back(toVisit.back());
        toVisit.pop_back();
        // Pushed in reverse, so that the first child is popped first and the result keeps the
        // order of the children.
        for (auto child = object->children.rbegin(); child != object->children.rend(); ++child) {
            if (inactive == Inactive::Include || (*child)->activeSelf) toVisit.push_back(*child);
        }
    }
    return found;
}

// Takes ownership. The owner and serial are set before Refresh, so that any callback it runs finds
// them in place.
Component& Object::Add(std::unique_ptr<Component> component) {
    Component& added = *components.emplace_back(std::move(component));
    added.owner = this;
    added.serial = Shared<Scene>().NextSerial();
    added.Refresh();
    return added;
}

void Object::SetLocalPosition(Vec3 value) {
    // An equal value leaves the cached world matrix and its version untouched, and so whatever was
    // derived from them.
    if (value == localPosition) return;
    localPosition = value;
    MarkWorldStale();
}

void Object::SetLocalRotation(Quat value) {
    if (value == localRotation) return;
    localRotation = glm::normalize(value);
    MarkWorldStale();
}

void Object::SetLocalScale(Vec3 value) {
    if (value == localScale) return;
    localScale = value;
    MarkWorldStale();
}

Quat Object::Rotation() const {
    if (worldIsStale) UpdateWorld();
    return worldRotation;
}

// Multiplies the scales axis by axis up to the root, without regard to rotation: 3 under a parent
// of 2 gives 6.
Vec3 Object::WorldScale() const {
    return parent ? parent->WorldScale() * localScale : localScale;
}

void Object::SetPosition(Vec3 value) {
    SetLocalPosition(parent ? parent->ToLocal(value) : value);
}

void Object::SetRotation(Quat value) {
    // The conjugate undoes the parent's rotation. It equals the inverse just for unit quaternions,
    // which is why SetLocalRotation normalizes.
    SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * value : value);
}

// Works from the root down, undoing position, then rotation, then scale, the reverse of how
// UpdateWorld applies them. With position (1, 0, 0), scale 2 and no rotation, the point (5, 0, 0)
// becomes (2, 0, 0).
Vec3 Object::ToLocal(Vec3 worldPoint) const {
    const Vec3 inParent = parent ? parent->ToLocal(worldPoint) : worldPoint;
    return Unscaled(glm::conjugate(localRotation) * (inParent - localPosition), localScale);
}

// A stale object's subtree is always stale too, so the walk can stop there.
void Object::MarkWorldStale() {
    if (worldIsStale) return;
    worldIsStale = true;
    for (Object* child : children) child->MarkWorldStale();
}

void Object::UpdateWorld() const {
    const glm::mat3 axes = glm::mat3_cast(localRotation);
    const Mat4 local(Vec4(axes[0] * localScale.x, 0), Vec4(axes[1] * localScale.y, 0), Vec4(axes[2] * localScale.z, 0),
                     Vec4(localPosition, 1));
    // WorldMatrix() refreshes a stale parent, so the next line can read the parent's worldRotation
    // directly. Swapping the two lines could use an outdated rotation.
    worldMatrix = parent ? parent->WorldMatrix() * local : local;
    worldRotation = parent ? parent->worldRotation * localRotation : localRotation;
    worldIsStale = false;
    ++transformVersion;
}

Object& Instantiate(const Object& source, Object* parent) {
    Object& copy = CopyOutside(source);
    Shared<Scene>().Admit(copy, parent);
    return copy;
}

// The pose is set before admission, so the copy enters the scene already in place. Without a
// parent, local and world values are the same.
Object& Instantiate(const Object& source, Vec3 position, Quat rotation) {
    Object& copy = CopyOutside(source);
    copy.SetLocalPosition(position);
    copy.SetLocalRotation(rotation);
    Shared<Scene>().Admit(copy, nullptr);
    return copy;
}

// With several matches, the earliest in root order wins, and within one root the first met going
// depth first.
Object* FindObject(std::string_view name) {
    return FindActive(RootObjects(), [name](const Object& object) { return object.Name() == name; });
}

Object* FindObjectWithTag(std::string_view tag) {
    return FindActive(RootObjects(), [tag](const Object& object) { return object.HasTag(tag); });
}

const std::vector<Object*>& RootObjects() {
    return Shared<Scene>().Roots();
}

}  // namespace engine
