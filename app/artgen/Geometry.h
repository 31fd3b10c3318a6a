#pragma once
// The modelling kit every model recipe uses: a builder that collects triangles by material under a stack
// of transforms, and the primitives the models are made of (boxes, cylinders, lathed profiles, spheres,
// extruded outlines). Texture coordinates are laid out in metres on each surface and divided by the
// material's texture size, so every model's textures meet the world at the same scale.

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/art/MeshData.h"

namespace artgen {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
};
inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}
inline Vec3 Normalised(Vec3 a, Vec3 fallback = {0, 1, 0}) {
    const float l = Length(a);
    return l > 1e-12f ? a * (1.0f / l) : fallback;
}
inline Vec3 Mul(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// An affine transform: x' = m * x + t (m's columns are the images of the axes).
struct Affine {
    std::array<Vec3, 3> m{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
    Vec3 t{};

    Vec3 Point(Vec3 p) const { return m[0] * p.x + m[1] * p.y + m[2] * p.z + t; }
    Vec3 Direction(Vec3 d) const { return m[0] * d.x + m[1] * d.y + m[2] * d.z; }
    // Normals go through the inverse transpose; the cofactor matrix is that up to a positive scale.
    Vec3 Normal(Vec3 n) const {
        const Vec3 c0 = Cross(m[1], m[2]), c1 = Cross(m[2], m[0]), c2 = Cross(m[0], m[1]);
        return Normalised(c0 * n.x + c1 * n.y + c2 * n.z);
    }
    Affine operator*(const Affine& o) const {
        return Affine{{Direction(o.m[0]), Direction(o.m[1]), Direction(o.m[2])}, Point(o.t)};
    }
    static Affine Translate(Vec3 t) { return Affine{{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}, t}; }
    static Affine Scale(Vec3 s) { return Affine{{Vec3{s.x, 0, 0}, Vec3{0, s.y, 0}, Vec3{0, 0, s.z}}, {}}; }
    static Affine RotateX(float degrees);
    static Affine RotateY(float degrees);
    static Affine RotateZ(float degrees);
};

// Where a material's texture repeats (metres per repeat); every material a model names must be known.
using MaterialScale = std::function<float(const std::string& material)>;

class MeshBuilder {
public:
    explicit MeshBuilder(MaterialScale scale) : _scale(std::move(scale)) {}

    // Transforms apply to everything added until the matching Pop.
    void Push(const Affine& transform) { _stack.push_back(current() * transform); }
    void Pop() { _stack.pop_back(); }
    const Affine& current() const { return _stack.back(); }

    // One triangle of `material` from three points with their normals and uvs in local space (uvs in
    // metres; divided by the material's scale here).
    void Triangle(const std::string& material, const std::array<Vec3, 3>& p, const std::array<Vec3, 3>& n,
                  const std::array<std::array<float, 2>, 3>& uvMetres);
    // A flat quad a-b-c-d whose front is the side (b - a) x (d - a) points to; uvs laid along a->b and a->d.
    void Quad(const std::string& material, Vec3 a, Vec3 b, Vec3 c, Vec3 d);

    // An axis-aligned box by its centre and full size.
    void Box(const std::string& material, Vec3 centre, Vec3 size);
    // A cylinder along +Y from its base centre, `sides` around, with caps unless asked not to.
    void Cylinder(const std::string& material, Vec3 base, float radius, float height, int sides, bool caps = true);
    // A profile of (radius, height) points from bottom to top turned about +Y, smooth-shaded around and
    // along; a radius of 0 closes the end.
    void Lathe(const std::string& material, Vec3 base, const std::vector<std::array<float, 2>>& profile, int sides);
    // An ellipsoid by its centre and radii.
    void Sphere(const std::string& material, Vec3 centre, Vec3 radii, int sides, int rings);
    // A convex outline in the XY plane (either turn) extruded along Z from z0 to z1, with end caps.
    void Extrude(const std::string& material, const std::vector<std::array<float, 2>>& outline, float z0, float z1);
    // A displaced sphere (rocks, canopies): each direction's radius scaled by `bump(direction)`.
    void Blob(const std::string& material, Vec3 centre, Vec3 radii, int sides, int rings,
              const std::function<float(Vec3)>& bump);

    // The mesh: parts in the order their materials were first used.
    art::MeshData Finish() const;

private:
    float Scale(const std::string& material) const;
    std::uint32_t Emit(Vec3 p, Vec3 n, std::array<float, 2> uv);
    std::vector<std::uint32_t>& List(const std::string& material);
    bool Mirrored() const;

    MaterialScale _scale;
    std::vector<Affine> _stack{Affine{}};
    std::vector<art::Vertex> _vertices;
    std::vector<std::string> _order;
    std::map<std::string, std::vector<std::uint32_t>> _triangles;
    mutable std::map<std::string, float> _scales;
};

}  // namespace artgen
