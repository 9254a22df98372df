#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/component.h"

namespace engine {

// Null when no registered class has that name.
std::unique_ptr<Component> MakeComponent(std::string_view typeName);
// Null when the component's class is not registered.
std::unique_ptr<Component> MakeComponentLike(const Component& component);
bool DeclaresHandler(const Component& component, std::string_view name);

}  // namespace engine
