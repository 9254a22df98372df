/*
 * Owns the objects, keeps their tree, and calls their components phase by phase. An object starts
 * outside the scene and is admitted later; a component that is scheduled waits for its start, then
 * joins a call list per phase, ordered by serial. Destruction takes objects out of the tree before
 * freeing them.
 */
#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {

Object& Scene::MakeOutside(std::string name) {
    std::unique_ptr<Object> object(new Object());
    object->name = std::move(name);
    const Object* key = object.get();
    return *(owned[key] = std::move(object));
}

// inScene is set first because Reparent takes the flag from the topmost object, which for an
// object without a parent is itself.
void Scene::Admit(Object& object, Object* parent) {
    object.inScene = true;
    if (!parent) roots.push_back(&object);
    Reparent(object, parent);
    object.RefreshActivation();
}

// All roots are marked before the first notification, so that a callback finds the others already
// in the scene. They are added straight to `roots`, so they must have no parent.
void Scene::AdmitRoots(std::span<Object* const> objects) {
    std::vector<Ref<Object>> changed;
    for (Object* object : objects) {
        object->inScene = true;
        roots.push_back(object);
        object->MarkActivation(changed);
    }
    Object::NotifyActivation(changed);
}

void Scene::Reparent(Object& object, Object* parent) {
    if (object.parent == parent) return;
    // The old root's flag is carried over before the link is cut; it decides below whether an
    // object left without a parent joins `roots`.
    const Object* root = &object;
    while (root->parent) root = root->parent;
    object.inScene = root->inScene;

    std::erase(object.parent ? object.parent->children : roots, &object);
    object.parent = parent;
    if (parent) {
        parent->children.push_back(&object);
    } else if (object.inScene) {
        roots.push_back(&object);
    }
    object.MarkWorldStale();
}

void Scene::Renumber(Object& root) {
    for (const auto& component : root.components) component->serial = NextSerial();
    for (Object* child : root.children) Renumber(*child);
}

void Scene::Schedule(Component& component) {
    if (component.started) {
        Enlist(component);
    } else {
        awaitingStart.emplace_back(&component);
    }
}

void Scene::Enlist(Component& component) {
    for (std::size_t phase = 0; phase < callLists.size(); ++phase) {
        const unsigned bit = 1u << phase;
        if ((component.skippedPhases | component.listedPhases) & bit) continue;
        component.listedPhases |= bit;
        // Newcomers wait apart, because Run may be going through `components` at this moment.
        callLists[phase].newcomers.emplace_back(&component);
    }
}

void Scene::RunStarts() {
    // A start may wake further components, which join the end of the list.
    for (std::size_t i = 0; i < awaitingStart.size(); ++i) {
        Component* component = awaitingStart[i];
        if (!component || !component->live || component->started) continue;
        // Set before OnStart, so that scheduling it again from there enlists it instead of
        // queueing another start.
        component->started = true;
        Enlist(*component);
        component->OnStart();
    }
    awaitingStart.clear();
}

void Scene::MergeNewcomers(CallList& list) {
    if (list.newcomers.empty()) return;
    const auto isGone = [](const Ref<Component>& component) { return !component; };
    const auto isEarlier = [](const Ref<Component>& a, const Ref<Component>& b) { return a->serial < b->serial; };
    std::erase_if(list.components, isGone);
    // Gone ones must leave both lists first, as isEarlier dereferences its arguments. Serials 1,
    // 4, 9 with newcomers 6, 2 then merge to 1, 2, 4, 6, 9. The merge relies on `components` being
    // sorted, so a listed component's serial must not change.
    std::erase_if(list.newcomers, isGone);
    std::ranges::sort(list.newcomers, isEarlier);
    const auto first = list.components.insert(list.components.end(), list.newcomers.begin(), list.newcomers.end());
    std::inplace_merge(list.components.begin(), first, list.components.end(), isEarlier);
    list.newcomers.clear();
}

void Scene::Run(Phase phase) {
    // Indexed by phase, so the order must match the values of Phase.
    static constexpr std::array kCallbacks{&Component::OnPhysicsStep, &Component::OnFrame, &Component::OnAnimate,
                                           &Component::AfterFrame};
    // Ahead of the merge, so that a component started now already takes part in this phase.
    RunStarts();
    CallList& list = callLists[phase];
    MergeNewcomers(list);

    const unsigned bit = 1u << phase;
    for (Component* component : list.components) {
        if (component && component->live) (component->*kCallbacks[phase])();
    }
    // Removal waits until the calls are over, as the loop above walks the same list. Clearing the
    // bit lets Enlist take the component again later.
    std::erase_if(list.components, [bit](Component* component) {
        if (component && component->live && !(component->skippedPhases & bit)) return false;
        if (component) component->listedPhases &= ~bit;
        return true;
    });
}

void Scene::DestroyLater(Object& object, float seconds) {
    doomed.push_back({&object, GameTime() + seconds});
}

void Scene::DestroyDue() {
    // Destroying one object may doom another.
    while (true) {
        // Searches from the start each time, since a destruction may change `doomed` and
        // invalidate iterators.
        const auto due = std::ranges::find_if(doomed, [](const Doomed& each) { return each.time <= GameTime(); });
        if (due == doomed.end()) return;
        Object* object = due->object;
        doomed.erase(due);
        if (object) DestroyNow({&object, 1});
    }
}

// In three passes, so that no callback finds a neighbour that goes in the same sweep already gone.
void Scene::DestroyNow(std::span<Object* const> objects) {
    for (Object* object : objects) object->SetActive(false);
    for (Object* object : objects) {
        for (Component* component : object->GetAllInChildren<Component>(Inactive::Include)) {
            if (component->created) component->OnDestroy();
        }
    }
    for (Object* object : objects) {
        std::erase(object->parent ? object->parent->children : roots, object);
        const std::vector<Object*> subtree = object->Subtree();
        // The whole subtree expires before any of it is freed.
        for (Object* each : subtree) each->ExpireWithComponents();
        for (const Object* each : subtree) owned.erase(each);
    }
}

void Scene::DestroyAllButSurvivors() {
    // A copy, because DestroyNow erases from `roots` while going through its span.
    std::vector<Object*> leaving = roots;
    std::erase_if(leaving, [](const Object* root) { return root->survivor; });
    DestroyNow(leaving);
}

void Scene::DestroyAll() {
    while (!roots.empty()) DestroyNow(std::vector(roots));
    // Frees what the roots did not reach, such as objects made outside and not admitted;
    // DestroyNow's callbacks are not run for these.
    owned.clear();
}

}  // namespace engine
