#include "engine/render/model.h"

#include <cstring>

#include <fmt/format.h>
#include <tiny_gltf.h>

#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

template <class T>
const T& Item(const std::vector<T>& items, int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) throw DataError("it refers to a part that it lacks");
    return items[index];
}

// Reads the elements of an accessor, whatever type of number they are stored as.
class Accessor {
public:
    Accessor(const tinygltf::Model& file, int index) : accessor(Item(file.accessors, index)) {
        const tinygltf::BufferView& view = Item(file.bufferViews, accessor.bufferView);
        const std::vector<unsigned char>& buffer = Item(file.buffers, view.buffer).data;
        numberSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        numberCount = tinygltf::GetNumComponentsInType(accessor.type);
        stride = accessor.ByteStride(view);
        if (stride <= 0 || numberCount > 4 || accessor.sparse.isSparse) throw DataError("its data has an odd layout");

        const std::size_t start = view.byteOffset + accessor.byteOffset;
        if (start > buffer.size() || Size() == 0 || Size() > buffer.size() ||
            (Size() - 1) * stride + numberSize * numberCount > buffer.size() - start) {
            throw DataError("its data is cut short");
        }
        bytes = buffer.data() + start;
    }

    std::size_t Size() const { return accessor.count; }

    // Components that the file lacks are 1.
    Vec4 operator[](std::size_t index) const {
        if (index >= Size()) throw DataError("its attributes differ in length");
        Vec4 value(1);
        for (int i = 0; i < numberCount; ++i) value[i] = Number(bytes + index * stride + i * numberSize);
        return value;
    }

private:
    template <class T>
    float As(const unsigned char* at) const {
        T number;
        std::memcpy(&number, at, sizeof(T));
        const float full = accessor.normalized ? static_cast<float>(std::numeric_limits<T>::max()) : 1;
        return static_cast<float>(number) / full;
    }

    float Number(const unsigned char* at) const {
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return As<std::uint8_t>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return As<std::uint16_t>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return As<std::uint32_t>(at);
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return As<float>(at);
            default: throw DataError("it holds numbers of an unsupported type");
        }
    }

    const tinygltf::Accessor& accessor;
    const unsigned char* bytes = nullptr;
    int numberSize = 0;
    int numberCount = 0;
    int stride = 0;
};

Vec3 Mirrored(Vec3 point) {
    return {-point.x, point.y, point.z};
}

float LinearToDisplay(float light) {
    return light <= 0.0031308f ? light * 12.92f : 1.055f * std::pow(light, 1 / 2.4f) - 0.055f;
}

std::optional<Accessor> Attribute(const tinygltf::Model& file, const tinygltf::Primitive& primitive, const char* name) {
    const auto found = primitive.attributes.find(name);
    if (found == primitive.attributes.end()) return std::nullopt;
    return Accessor(file, found->second);
}

void AddVertices(Mesh::Geometry& mesh, const tinygltf::Model& file, const tinygltf::Primitive& primitive) {
    const auto positions = Attribute(file, primitive, "POSITION");
    const auto uvs = Attribute(file, primitive, "TEXCOORD_0");
    const auto colors = Attribute(file, primitive, "COLOR_0");
    if (!positions) throw DataError("a mesh has no positions");
    for (std::size_t i = 0; i < positions->Size(); ++i) {
        const Vec4 light = colors ? (*colors)[i] : Vec4(1);
        const Color color{LinearToDisplay(light.x), LinearToDisplay(light.y), LinearToDisplay(light.z), light.w};
        mesh.vertices.push_back({Mirrored(Vec3((*positions)[i])), uvs ? Vec2((*uvs)[i]) : Vec2(0), Pixel::From(color)});
    }
}

// The part is left out when `parts` is null.
void AddPart(Mesh::Geometry& mesh, std::vector<Mesh::Part>* parts, const tinygltf::Model& file,
             const tinygltf::Primitive& primitive) {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES || primitive.indices < 0) {
        throw DataError("only indexed triangles are supported");
    }
    const std::size_t firstVertex = mesh.vertices.size();
    AddVertices(mesh, file, primitive);

    Mesh::Part part;
    part.firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
    const Accessor indices(file, primitive.indices);
    for (std::size_t triangle = 0; triangle + 3 <= indices.Size(); triangle += 3) {
        for (const int corner : {0, 2, 1}) {
            const float index = indices[triangle + corner].x;
            if (!(index >= 0 && index < static_cast<float>(mesh.vertices.size() - firstVertex))) {
                throw DataError("a triangle refers to a vertex that it lacks");
            }
            mesh.indices.push_back(static_cast<std::uint32_t>(firstVertex + static_cast<std::size_t>(index)));
        }
    }
    if (!parts) return;
    part.indexCount = static_cast<std::uint32_t>(mesh.indices.size()) - part.firstIndex;
    part.material = primitive.material < 0 ? std::make_shared<Material>()
                                           : LoadAsset<Material>(Item(file.materials, primitive.material).name);
    parts->push_back(std::move(part));
}

Mesh::Geometry ReadGeometry(const tinygltf::Model& file, const tinygltf::Mesh& source, std::vector<Mesh::Part>* parts) {
    Mesh::Geometry geometry;
    for (const tinygltf::Primitive& primitive : source.primitives) AddPart(geometry, parts, file, primitive);
    // Without the room they grew into.
    geometry.vertices.shrink_to_fit();
    geometry.indices.shrink_to_fit();
    return geometry;
}

tinygltf::Model ReadFile(const std::string& path) {
    tinygltf::Model file;
    std::string error;
    std::string warning;
    if (!tinygltf::TinyGLTF().LoadBinaryFromFile(&file, &error, &warning, ResourceFile(path).string())) {
        throw DataError("it is not a binary glTF file: " + error.substr(0, error.find('\n')));
    }
    return file;
}

// Equal meshes, such as the wheels of differently painted cars, become one, so that they are drawn in one call.
class DistinctMeshes {
public:
    std::shared_ptr<Mesh> Adopt(std::shared_ptr<Mesh> mesh) {
        std::erase_if(known, [](const auto& each) { return each.expired(); });
        for (const auto& each : known) {
            std::shared_ptr<Mesh> other = each.lock();
            if (other->parts == mesh->parts && other->Digest() == mesh->Digest()) return other;
        }
        known.push_back(mesh);
        return mesh;
    }

private:
    std::vector<std::weak_ptr<Mesh>> known;
};

// Once a renderer has the mesh, only the renderer keeps its geometry; another renderer has it read from the file again.
std::shared_ptr<Mesh> ReadMesh(const std::string& path, const tinygltf::Model& file, int index) {
    auto mesh = std::make_shared<Mesh>();
    Mesh::Geometry geometry = ReadGeometry(file, Item(file.meshes, index), &mesh->parts);
    mesh->SetGeometry(std::move(geometry), [path, index] {
        const tinygltf::Model again = ReadFile(path);
        return ReadGeometry(again, Item(again.meshes, index), nullptr);
    });
    return Shared<DistinctMeshes>().Adopt(std::move(mesh));
}

Model::Node ReadNode(const tinygltf::Node& source, int parent, const std::vector<std::shared_ptr<Mesh>>& meshes) {
    if (!source.matrix.empty()) throw DataError("a node has a matrix in place of position, rotation and scale");
    Model::Node node;
    node.name = source.name;
    node.parent = parent;
    if (const auto& t = source.translation; t.size() == 3) node.position = Mirrored(Vec3(t[0], t[1], t[2]));
    if (const auto& r = source.rotation; r.size() == 4) node.rotation = Quat(glm::dquat(r[3], r[0], -r[1], -r[2]));
    if (const auto& s = source.scale; s.size() == 3) node.scale = Vec3(s[0], s[1], s[2]);
    if (source.mesh >= 0) node.mesh = Item(meshes, source.mesh);
    return node;
}

std::vector<Model::Node> ReadNodes(const std::string& path, const tinygltf::Model& file) {
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (int index = 0; index < static_cast<int>(file.meshes.size()); ++index) {
        meshes.push_back(ReadMesh(path, file, index));
    }

    std::vector<Model::Node> nodes;
    const auto add = [&](const auto& self, const std::vector<int>& siblings, int parent) -> void {
        for (const int index : siblings) {
            if (nodes.size() == file.nodes.size()) throw DataError("its nodes do not form a tree");
            const tinygltf::Node& source = Item(file.nodes, index);
            nodes.push_back(ReadNode(source, parent, meshes));
            self(self, source.children, static_cast<int>(nodes.size()) - 1);
        }
    };
    add(add, Item(file.scenes, std::max(file.defaultScene, 0)).nodes, Model::kNoParent);
    return nodes;
}

const bool registered = RegisterObjectProperty("model", [](Object& object, const Data& path) {
    if (const auto model = ReadAs<std::shared_ptr<Model>>(path)) model->BuildBelow(object);
});

}  // namespace

std::shared_ptr<Model> Model::Load(const std::string& path) {
    try {
        return std::make_shared<Model>(Model{ReadNodes(path, ReadFile(path))});
    } catch (const DataError& error) {
        throw DataError(fmt::format("{}: {}", path, error.what()));
    }
}

void Model::BuildBelow(Object& root) const {
    std::vector<Object*> objects;
    for (const Node& node : nodes) {
        Object& object = Object::Create(node.name, node.parent == kNoParent ? &root : objects[node.parent]);
        object.SetLayer(root.Layer());
        object.SetLocalPosition(node.position);
        object.SetLocalRotation(node.rotation);
        object.SetLocalScale(node.scale);
        if (node.mesh) object.Add<MeshRenderer>().SetMesh(node.mesh);
        objects.push_back(&object);
    }
}

}  // namespace engine
