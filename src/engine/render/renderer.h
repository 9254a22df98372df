#pragma once

// `model: models/taxi.glb` on an object turns the file's nodes into its children, each with a MeshRenderer where it has
// triangles. They take the object's layer, and the library's materials of the names that the file uses. By hand:
//
//     MeshRenderer: {mesh: plane, material: shadow, color: "#ffffff80"}

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class DrawList;

// Something that cameras draw. SetEnabled is its switch, which is apart from its object's activation.
class Renderer : public Component {
public:
    // Shared with every other user of that material. Of a mesh with several, the first.
    const std::shared_ptr<Material>& SharedMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> value);
    // A copy that only this renderer uses, made at the first call.
    Material& OwnMaterial();

    // Before the bend.
    virtual Bounds WorldBounds() const = 0;
    // Switched on and within the view of some camera, whether or not pictures are being drawn.
    bool IsVisible() const;
    // Adds what it shows to one camera's picture.
    virtual void Submit(DrawList& list) const = 0;

    void Describe(Fields& fields) override;

    Color color;  // multiplies the material's

protected:
    // An override calls this.
    void OnCreate() override;

    std::shared_ptr<Material> material;

private:
    bool ownsMaterial = false;
};

class MeshRenderer : public Renderer {
public:
    // Also takes its material.
    void SetMesh(std::shared_ptr<Mesh> value);

    Bounds WorldBounds() const override;
    void Submit(DrawList& list) const override;
    void Describe(Fields& fields) override;

private:
    std::shared_ptr<Mesh> mesh;
};

// The base of a component that wants to know when the renderers on and below its object have left every camera's view.
// Deactivation is not that: it only forgets that they were seen.
class VisibilityListener : public Component {
protected:
    virtual void OnBecameInvisible() = 0;
    // An override calls this.
    void OnDisable() override { wasVisible = false; }

private:
    void OnAnimate() final;

    bool wasVisible = false;
};

}  // namespace engine
