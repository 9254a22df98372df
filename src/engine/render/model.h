#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

class Object;

// The nodes of a binary glTF file, turned into our left-handed space and our colours.
struct Model {
    static constexpr int kNoParent = -1;

    struct Node {
        std::string name;
        int parent = kNoParent;
        Vec3 position{0};
        Quat rotation = kNoRotation;
        Vec3 scale{1};
        std::shared_ptr<Mesh> mesh;
    };

    static std::shared_ptr<Model> Load(const std::string& path);
    // Makes an object of each node.
    void BuildBelow(Object& root) const;

    std::vector<Node> nodes;  // parents first
};

}  // namespace engine
