#pragma once

#include <utility>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "game/prelude.h"

namespace game {

// Sends a pooled copy back once the player has passed it, or a while after it left the view.
class PullObject final : public VisibilityListener {
public:
    Event<PullObject*> OnObjectBecameInvisible;

private:
    void OnPhysicsStep() override;
    void OnBecameInvisible() override;

    void RaiseBecameInvisibleEvent();
};

// A pool of copies of one template. A copy is free exactly while it is inactive.
class Pull final : public Component {
public:
    // A free copy, or a new one when all are in use. The caller places it and activates it.
    Object* GetAvailableObject();
    void disabllePullObjects();

    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    void fillPull();
    PullObject* addNewObjectInPull();
    void OnPullObjectBecameInvisible(PullObject* pullObject);

    Template templateObject;
    int pullInitialSize = 0;
    std::vector<Ref<PullObject>> pull;
};

// Pairs something that is not a scene object with a flag that says whether it is free.
template <class T>
class Pooled {
public:
    explicit Pooled(T object) : object(std::move(object)) {}

    T& Object() { return object; }
    bool IsAvailable() const { return isAvailable; }
    void SetIsAvailable(bool value) { isAvailable = value; }

private:
    T object;
    bool isAvailable = true;
};

}  // namespace game
