#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/data.h"
#include "engine/scene/component.h"

namespace engine {

// Makes objects from their descriptions (see docs/data.md), outside the scene. The trees are built first and the
// fields are read afterwards, so that a reference can point at anything, earlier or later in the file.
class ObjectBuilder {
public:
    Object& BuildTemplate(const std::string& name);
    // The scene's objects are the children of the object returned.
    Object& BuildScene(const Data& objects);
    // The same a part at a time, so that a loading screen keeps moving meanwhile: each call does so many parts (an
    // object of the list with all below it, or the fields of one component), on the same description; it answers the
    // holder once all is built, and null until then. A count of parts and not a time, so that a game takes as many
    // frames to load however fast the machine is.
    Object* BuildScene(const Data& objects, int parts);

private:
    struct PendingFields {
        Component* component;
        Data fields;
    };
    // How far a scene built a part at a time has come.
    struct Progress {
        Object* holder = nullptr;
        std::set<const Object*> madeAtTop;
        std::size_t applied = 0;  // of the descriptions
        bool isLaidOut = false;
        std::size_t read = 0;  // of the pending fields
    };

    void Apply(Object& object, const Data& description);
    void ApplyTemplate(Object& object, const Data& name, const Data* arguments);
    void ApplyComponent(Object& object, const std::string& key, const Data& fields);
    void ApplyChildren(Object& parent, const Data& children);
    // `madeHere` holds the children that this list has made so far.
    void ApplyChild(Object& parent, const Data& description, std::set<const Object*>& madeHere);
    void Finish(Object& root);
    // Of Finish, in its order.
    void LayOut(Object& root);
    void Read(const PendingFields& each);
    void RunChecks();
    void InheritLayers(Object& object);

    std::vector<PendingFields> pending;
    std::map<std::pair<const Object*, std::string>, Component*> componentsByKey;
    std::set<const Component*> labelled;  // made under a key such as "AudioSource#horn"
    std::map<const Object*, int> ownLayers;
    std::vector<std::string> openTemplates;
    Progress progress;
};

}  // namespace engine
