"""Models as trees of named nodes, and their export to binary glTF."""
import json
import struct
from dataclasses import dataclass, field
from typing import Optional

import numpy as np

from .bake import SUN, Light, bake, without_buried_faces
from .mesh import Mesh, join
from .paths import output

FLOAT, UNSIGNED_SHORT = 5126, 5123
VERTICES, INDICES = 34962, 34963
TO_GLTF = np.array([-1, 1, 1])  # glTF is right-handed; the engine mirrors x back
PLAIN_UV = (0.004, 0.004)       # unmapped faces of a textured node sample here, so atlases keep that corner white


@dataclass
class Node:
    """One scene object. The mesh and the pivot are both in the model's space, however deep the node is."""
    name: str
    mesh: Optional[Mesh] = None
    material: str = "paint"
    pivot: tuple = (0, 0, 0)
    children: list = field(default_factory=list)
    light: Optional[Light] = SUN
    casts: bool = True  # whether it shades other nodes; false for what may be hidden or move away

    def family(self):
        return [self] + [node for child in self.children for node in child.family()]


def _linear(colours):
    rgb = colours[:, :3]
    return np.c_[np.where(rgb <= 0.04045, rgb / 12.92, ((rgb + 0.055) / 1.055)**2.4), colours[:, 3]]


class _Writer:
    def __init__(self, occluders):
        self.occluders, self.binary, self.triangles = occluders, b"", 0
        self.lists = {name: [] for name in ("nodes", "meshes", "materials", "accessors", "bufferViews")}

    def _append(self, kind, entry):
        self.lists[kind].append(entry)
        return len(self.lists[kind]) - 1

    def _accessor(self, array, shape, target=VERTICES, **extra):
        data = array.tobytes()
        view = self._append("bufferViews", dict(buffer=0, byteOffset=len(self.binary), byteLength=len(data),
                                                target=target))
        self.binary += data + b"\0" * (-len(data) % 4)
        component = FLOAT if array.dtype == np.float32 else UNSIGNED_SHORT
        return self._append("accessors", dict(bufferView=view, componentType=component, count=len(array),
                                              type=shape, **extra))

    def _finished(self, node):
        if node.light is None:
            return node.mesh
        mesh = without_buried_faces(node.mesh)
        return bake(mesh, self.occluders if node.casts else mesh, node.light)

    def _mesh(self, node):
        mesh = self._finished(node)
        self.triangles += mesh.triangles
        colours = np.round(np.concatenate([face.colours for face in mesh.faces]) * 255) / 255
        uvs = np.concatenate([np.tile(PLAIN_UV, (len(face.points), 1)) if face.uvs is None else face.uvs
                              for face in mesh.faces])
        corners = np.round(np.c_[(mesh.points - node.pivot) * TO_GLTF, _linear(colours), uvs], 5) + 0.0
        vertices, index_of = np.unique(corners, axis=0, return_inverse=True)
        if len(vertices) > 0xFFFF:
            raise ValueError(f"{node.name} has too many vertices")
        indices, first = [], 0
        for face in mesh.faces:  # mirroring turns faces inside out, so they are wound the other way
            indices += [first + corner for i in range(1, len(face.points) - 1) for corner in (0, i + 1, i)]
            first += len(face.points)

        positions = vertices[:, :3].astype(np.float32)
        attributes = dict(
            POSITION=self._accessor(positions, "VEC3", min=positions.min(axis=0).tolist(),
                                    max=positions.max(axis=0).tolist()),
            COLOR_0=self._accessor(np.round(vertices[:, 3:7] * 0xFFFF).astype(np.uint16), "VEC4", normalized=True))
        if any(face.uvs is not None for face in mesh.faces):
            attributes["TEXCOORD_0"] = self._accessor(vertices[:, 7:].astype(np.float32), "VEC2")
        material = dict(name=node.material)
        if material not in self.lists["materials"]:
            self._append("materials", material)
        primitive = dict(attributes=attributes, material=self.lists["materials"].index(material),
                         indices=self._accessor(index_of.ravel()[indices].astype(np.uint16), "SCALAR", INDICES))
        return self._append("meshes", dict(name=node.name, primitives=[primitive]))

    def node(self, node, parent_pivot=(0, 0, 0)):
        entry = dict(name=node.name, translation=(np.subtract(node.pivot, parent_pivot) * TO_GLTF + 0.0).tolist())
        index = self._append("nodes", entry)
        if node.mesh is not None:
            entry["mesh"] = self._mesh(node)
        if node.children:
            entry["children"] = [self.node(child, node.pivot) for child in node.children]
        return index

    def glb(self, roots):
        document = dict(asset=dict(version="2.0"), scene=0, scenes=[dict(nodes=roots)],
                        buffers=[dict(byteLength=len(self.binary))], **self.lists)
        header = json.dumps(document, separators=(",", ":")).encode()
        header += b" " * (-len(header) % 4)
        chunks = (struct.pack("<I4s", len(header), b"JSON") + header
                  + struct.pack("<I4s", len(self.binary), b"BIN\0") + self.binary)
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def save(name, *roots):
    """Bakes the nodes and writes data/models/NAME.glb. Returns the number of triangles."""
    nodes = [node for root in roots for node in root.family() if node.mesh is not None]
    writer = _Writer(join(node.mesh for node in nodes if node.casts and node.light is not None))
    output(f"models/{name}.glb").write_bytes(writer.glb([writer.node(root) for root in roots]))
    print(f"{name}: {writer.triangles} triangles")
    return writer.triangles
