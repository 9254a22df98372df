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

private:
    struct PendingFields {
        Component* component;
        Data fields;
    };

    void Apply(Object& object, const Data& description);
    void ApplyTemplate(Object& object, const Data& name, const Data* arguments);
    void ApplyComponent(Object& object, const std::string& key, const Data& fields);
    void ApplyChildren(Object& parent, const Data& children);
    void Finish(Object& root);
    void InheritLayers(Object& object);

    std::vector<PendingFields> pending;
    std::map<std::pair<const Object*, std::string>, Component*> componentsByKey;
    std::set<const Component*> labelled;  // made under a key such as "AudioSource#horn"
    std::map<const Object*, int> ownLayers;
    std::vector<std::string> openTemplates;
};

}  // namespace engine
