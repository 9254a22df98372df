#pragma once

#include <string>

#include "engine/core/data.h"
#include "engine/scene/object.h"

namespace engine {

// An object tree read from templates/NAME.yaml. It stands outside the scene: it can be inspected and copied with
// Instantiate, but it is never active and none of its callbacks run. In data it is given by NAME.
class Template {
public:
    Template() = default;
    // Each name is read once. Throws DataError.
    static Template Load(const std::string& name);
    static Template FromData(const Data& data);
    // Checks only that the file exists, and reads it at the first use: for a table of many templates that is gone
    // through later, such as while a loading screen shows. Reading it then may throw DataError.
    static Template FromDataWhenUsed(const Data& data);

    const std::string& Name() const { return name; }
    explicit operator bool() const { return root != nullptr || isDeferred; }
    Object& operator*() const { return Root(); }
    Object* operator->() const { return &Root(); }

private:
    Object& Root() const;

    std::string name;
    bool isDeferred = false;
    mutable Ref<Object> root;
};

// Adds a lower-case key to the description of an object, as the renderer adds `model`. It is applied before the
// object's own components and children, so these can refine what it makes.
using ObjectProperty = void (*)(Object& object, const Data& value);
bool RegisterObjectProperty(const std::string& key, ObjectProperty apply);

}  // namespace engine
