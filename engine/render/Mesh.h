#pragma once
// Which mesh a renderer draws: one of the built-in primitives, or a mesh asset by name (loaded by the
// desktop renderer from assets/; headless runs never load it). A plain value.
//
// Primitive sizes at scale 1, centred on the object's origin: Box 1 x 1 x 1; Sphere diameter 1; Capsule
// and Cylinder diameter 1 and height 2 along Y; Plane 10 x 10 in XZ facing +Y.

#include <string>
#include <string_view>

#include "engine/math/Bounds.h"

namespace engine {

enum class MeshKind { None, Box, Sphere, Capsule, Cylinder, Plane, Asset };

// "none", "box", "sphere", "capsule", "cylinder", "plane", "asset".
std::string_view MeshKindName(MeshKind kind);

struct MeshRef {
    MeshKind kind = MeshKind::None;
    std::string asset;  // the asset name when kind is Asset

    static MeshRef Primitive(MeshKind primitive) { return MeshRef{primitive, {}}; }
    static MeshRef Named(std::string assetName) { return MeshRef{MeshKind::Asset, std::move(assetName)}; }

    bool IsEmpty() const { return kind == MeshKind::None || (kind == MeshKind::Asset && asset.empty()); }
    // Local bounds of a primitive; an empty box at the origin for None and assets (unknown headless).
    Bounds LocalBounds() const;

    friend bool operator==(const MeshRef& a, const MeshRef& b) { return a.kind == b.kind && a.asset == b.asset; }
};

}  // namespace engine
