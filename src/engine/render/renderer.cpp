#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/roster.h"
#include "engine/scene/fields.h"

namespace engine {

REGISTER_COMPONENT(MeshRenderer);

void Renderer::Describe(Fields& fields) {
    FIELD(material);
    FIELD(color);
}

void Renderer::OnCreate() {
    Roster<Renderer>::Join(this);
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    material = std::move(value);
    ownsMaterial = false;
}

Material& Renderer::OwnMaterial() {
    if (!ownsMaterial) material = material ? material->Copy() : std::make_shared<Material>();
    ownsMaterial = true;
    return *material;
}

bool Renderer::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    const Bounds bounds = WorldBounds();
    return std::ranges::any_of(Camera::All(), [&](const Camera* camera) {
        if (!camera->layers.Has(Owner().Layer())) return false;
        const View view(*camera);
        return view.Sees(bounds.Transformed(view.worldToView), false);
    });
}

void MeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    FIELD(mesh);
    fields.AddCheck([this](const Data&) {
        if (!material) SetMesh(mesh);
    });
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> value) {
    mesh = std::move(value);
    if (mesh && !mesh->parts.empty()) SetMaterial(mesh->parts.front().material);
}

Bounds MeshRenderer::WorldBounds() const {
    return (mesh ? mesh->bounds : Bounds{}).Transformed(Owner().WorldMatrix());
}

void MeshRenderer::Submit(DrawList& list) const {
    if (!mesh) return;
    const Mat4 modelToView = list.view.worldToView * Owner().WorldMatrix();
    const Bounds box = mesh->bounds.Transformed(modelToView);
    for (const Mesh::Part& part : mesh->parts) {
        const Material& shown = material && &part == &mesh->parts.front() ? *material : *part.material;
        if (list.view.Sees(box, shown.fog)) list.AddMesh(*mesh, part, shown, modelToView, box.Center().z, color);
    }
}

void VisibilityListener::OnAnimate() {
    const bool visible = std::ranges::any_of(Owner().GetAllInChildren<Renderer>(), &Renderer::IsVisible);
    if (std::exchange(wasVisible, visible) && !visible) OnBecameInvisible();
}

}  // namespace engine
