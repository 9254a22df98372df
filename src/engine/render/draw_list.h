#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/view.h"

namespace engine {

// One camera's models, particles and flares. Each is an instance of a mesh; Finish puts them in drawing order and joins
// neighbours of one mesh and material into a batch, which is one draw call.
class DrawList {
public:
    enum class Pass { Solid, Blended, OverWidgets };

    struct Instance {
        Instance(const Mat4& modelToView, Color color);

        std::array<Vec4, 3> rows;
        Color color;
    };
    struct Batch {
        Pass pass;
        const Mesh* mesh;
        const Mesh::Part* part;
        const Material* material;
        bool mirrored;  // its triangles wind the other way
        float depth;
        int firstInstance;
        int instanceCount;
    };

    explicit DrawList(const View& view);
    // With sprites drawn as that mesh, a square of side 1 about the origin: for a thread that can't load assets.
    DrawList(const View& view, std::shared_ptr<Mesh> quad);

    void AddMesh(const Mesh& mesh, const Mesh::Part& part, const Material& material, const Mat4& modelToView,
                 float depth, Color color);
    // A rectangle in the camera's space, given by its centre and its sides. It always shows its front.
    void AddSprite(const Material& material, Vec3 center, Vec3 across, Vec3 up, Color color);
    void Finish();

    const std::vector<Batch>& Batches() const { return batches; }
    const std::vector<Instance>& Instances() const { return instances; }

    const View& view;

private:
    void SortIntoDrawingOrder();
    void JoinNeighbours();

    std::shared_ptr<Mesh> quad;
    std::vector<Batch> batches;
    std::vector<Instance> instances;
};

}  // namespace engine
