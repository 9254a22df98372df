#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Component;

// Whether a search of the hierarchy also looks at switched-off objects.
enum class Inactive { Skip, Include };

// A node of the scene: a transform, children and components. Its own active flag, being active in the hierarchy and
// a component being enabled are three different things.
class Object final : public Referable {
public:
    ~Object() override;

    // A new empty object in the scene.
    static Object& Create(std::string name, Object* parent = nullptr);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    bool HasTag(std::string_view value) const { return tag == value; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }
    void SetLayerRecursively(int value);
    // The names from the root down, for messages.
    std::string Path() const;

    // Activation. Creation, enable and disable callbacks run at once, down the subtree.
    void SetActive(bool value);
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActive() const { return activeInHierarchy; }

    // Destroys the object and its subtree at the end of the frame, or once that many seconds have passed.
    void Destroy(float afterSeconds = 0);
    // Lets a root object and its subtree survive scene loads.
    void KeepAcrossScenes() { survivor = true; }

    // Hierarchy. Children keep their order.
    Object* Parent() const { return parent; }
    const std::vector<Object*>& Children() const { return children; }
    // Keeps the world position, rotation and scale.
    void SetParent(Object* newParent);
    // Keeps the local position, rotation and scale.
    void AttachTo(Object* newParent);
    // A direct child by name, or a deeper one by a path such as "Body/Driver". Null when there is none.
    Object* Child(std::string_view path) const;
    bool IsBelow(const Object& ancestor) const;
    // This object and all below it, parents first. Skipping starts below this object.
    std::vector<Object*> Subtree(Inactive inactive = Inactive::Include);

    // Components. T may be a base class or an interface.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    template <class T>
    T& Add() {
        return static_cast<T&>(Add(std::make_unique<T>()));
    }
    Component& Add(std::unique_ptr<Component> component);
    template <class T>
    T* Get() const;
    template <class T>
    std::vector<T*> GetAll() const;
    // On this object or below it.
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skip) const;
    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) const;
    // On this object or above it.
    template <class T>
    T* GetInParents() const;

    // Transform, relative to the parent.
    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalEulerAngles() const { return engine::EulerAngles(localRotation); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(Quat value);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalScale(Vec3 value);

    // Transform, in the world.
    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return engine::EulerAngles(Rotation()); }
    Vec3 WorldScale() const;
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }

    void MoveInWorld(Vec3 offset) { SetPosition(Position() + offset); }
    void MoveInOwnAxes(Vec3 offset) { MoveInWorld(Rotation() * offset); }
    void TurnInWorld(Vec3 axis, float degrees) { SetRotation(AngleAxis(degrees, axis) * Rotation()); }
    void TurnInOwnAxes(Vec3 eulerDegrees) { SetLocalRotation(localRotation * Euler(eulerDegrees)); }
    void LookAt(Vec3 point, Vec3 up = kUp) { SetRotation(LookRotation(point - Position(), up)); }

    Vec3 ToWorld(Vec3 localPoint) const { return Vec3(WorldMatrix() * Vec4(localPoint, 1)); }
    Vec3 ToLocal(Vec3 worldPoint) const;
    const Mat4& WorldMatrix() const {
        if (worldIsStale) UpdateWorld();
        return worldMatrix;
    }
    // Changes whenever the world matrix does, so that what is derived from it can be kept.
    std::uint32_t TransformVersion() const {
        if (worldIsStale) UpdateWorld();
        return transformVersion;
    }

private:
    friend class Scene;

    Object() = default;

    template <class T>
    void Collect(Inactive inactive, std::vector<T*>& found) const;
    void RefreshActivation();
    void MarkActivation(std::vector<Ref<Object>>& changed);
    static void NotifyActivation(const std::vector<Ref<Object>>& changed);
    void ExpireWithComponents();
    void MarkWorldStale();
    void UpdateWorld() const;

    std::string name;
    std::string tag;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool inScene = false;  // of a root: false while it is being built, and for ever for a template
    bool survivor = false;

    Object* parent = nullptr;
    std::vector<Object*> children;  // owned by the scene
    std::vector<std::unique_ptr<Component>> components;

    Vec3 localPosition{0};
    Quat localRotation = kNoRotation;
    Vec3 localScale{1};
    mutable Mat4 worldMatrix{1};
    mutable Quat worldRotation = kNoRotation;
    mutable std::uint32_t transformVersion = 0;
    mutable bool worldIsStale = true;
};

// A deep copy of a template or a scene object, put in the scene in the source's own active state. Declared fields are
// copied, and references within the source point within the copy. The copy is created before this returns.
Object& Instantiate(const Object& source, Object* parent = nullptr);
Object& Instantiate(const Object& source, Vec3 position, Quat rotation);

// The first active object of the scene with that name or tag, or null.
Object* FindObject(std::string_view name);
Object* FindObjectWithTag(std::string_view tag);
// The scene's objects without a parent, in order.
const std::vector<Object*>& RootObjects();

template <class T>
std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) {
    std::vector<T*> found;
    for (const Object* root : RootObjects()) {
        if (inactive == Inactive::Skip && !root->IsActiveSelf()) continue;
        for (T* each : root->GetAllInChildren<T>(inactive)) found.push_back(each);
    }
    return found;
}

template <class T>
T* Object::Get() const {
    for (const auto& component : components) {
        if (T* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetAll() const {
    std::vector<T*> found;
    for (const auto& component : components) {
        if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
}

template <class T>
T* Object::GetInChildren(Inactive inactive) const {
    if (T* own = Get<T>()) return own;
    for (const Object* child : children) {
        if (inactive == Inactive::Skip && !child->activeSelf) continue;
        if (T* match = child->GetInChildren<T>(inactive)) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetAllInChildren(Inactive inactive) const {
    std::vector<T*> found;
    Collect(inactive, found);
    return found;
}

template <class T>
void Object::Collect(Inactive inactive, std::vector<T*>& found) const {
    for (const auto& component : components) {
        if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    for (const Object* child : children) {
        if (inactive == Inactive::Include || child->activeSelf) child->Collect(inactive, found);
    }
}

template <class T>
T* Object::GetInParents() const {
    for (const Object* object = this; object; object = object->parent) {
        if (T* match = object->Get<T>()) return match;
    }
    return nullptr;
}

}  // namespace engine
