/*
 * Builds triangle meshes from simple solids. Each primitive works in local space and passes its
 * points through Emit, which applies the current transform and appends to one shared vertex list,
 * while the indices go to a separate list for each material. Texture coordinates are measured as
 * lengths and divided by the material's scale, so textures keep their size across shapes. Finish
 * joins the lists into one index buffer with a part for each material. Front faces wind
 * counterclockwise, and every primitive corrects for mirroring itself.
 */
#include "app/artgen/Geometry.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

}  // namespace

// The three vectors are the images of the X, Y and Z axes. A positive angle turns +Y towards +Z.
Affine Affine::RotateX(float degrees) {
    const float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return Affine{{Vec3{1, 0, 0}, Vec3{0, c, s}, Vec3{0, -s, c}}, {}};
}
// A positive angle turns +Z towards +X, so 90 degrees makes a front wall a right-hand one.
Affine Affine::RotateY(float degrees) {
    const float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return Affine{{Vec3{c, 0, -s}, Vec3{0, 1, 0}, Vec3{s, 0, c}}, {}};
}
// A positive angle turns +X towards +Y.
Affine Affine::RotateZ(float degrees) {
    const float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return Affine{{Vec3{c, s, 0}, Vec3{-s, c, 0}, Vec3{0, 0, 1}}, {}};
}

// Gives the length one texture repeat covers, asked for once per material and then cached. Callers
// divide by it, so it must not be zero: at a scale of 2, a wall of 3 shows 1.5 repeats.
float MeshBuilder::Scale(const std::string& material) const {
    if (auto found = _scales.find(material); found != _scales.end()) return found->second;
    const float scale = _scale(material);
    _scales.emplace(material, scale);
    return scale;
}

std::vector<std::uint32_t>& MeshBuilder::List(const std::string& material) {
    // The first use of a material fixes its place in the order of parts, which makes the output
    // independent of how the map sorts its keys.
    if (_triangles.find(material) == _triangles.end()) _order.push_back(material);
    return _triangles[material];
}

// A mirroring transform turns the winding; the primitives put it back so fronts stay fronts.
bool MeshBuilder::Mirrored() const {
    const Affine& t = current();
    // This triple product is the determinant of the transform's axes: positive for rotations,
    // negative when an odd number of axes is flipped.
    return Dot(Cross(t.m[0], t.m[1]), t.m[2]) < 0.0f;
}

// The transform is applied here and now, so a later Push or Pop does not move vertices already
// made. The returned index is a position in the list shared by all materials.
std::uint32_t MeshBuilder::Emit(Vec3 p, Vec3 n, std::array<float, 2> uv) {
    const Affine& t = current();
    const Vec3 wp = t.Point(p), wn = t.Normal(n);
    _vertices.push_back(art::Vertex{{wp.x, wp.y, wp.z}, {wn.x, wn.y, wn.z}, uv});
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

// Takes texture coordinates as lengths and does the scaling itself. It adds three new vertices on
// each call, so neighbouring triangles share none.
void MeshBuilder::Triangle(const std::string& material, const std::array<Vec3, 3>& p, const std::array<Vec3, 3>& n,
                           const std::array<std::array<float, 2>, 3>& uvMetres) {
    const float s = 1.0f / Scale(material);
    auto& list = List(material);
    const bool mirrored = Mirrored();
    std::array<std::uint32_t, 3> index{};
    for (int i = 0; i < 3; ++i)
        index[static_cast<std::size_t>(i)] =
            Emit(p[static_cast<std::size_t>(i)], n[static_cast<std::size_t>(i)],
                 {uvMetres[static_cast<std::size_t>(i)][0] * s, uvMetres[static_cast<std::size_t>(i)][1] * s});
    // Swapping two corners reverses the winding that the mirroring had turned over.
    if (mirrored) std::swap(index[1], index[2]);
    list.insert(list.end(), index.begin(), index.end());
}

// Corners go counterclockwise as seen from the front. The normal comes from a, b and d alone, so c
// should lie in their plane.
void MeshBuilder::Quad(const std::string& material, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const Vec3 n = Normalised(Cross(b - a, d - a));
    const Vec3 across = Normalised(b - a, {1, 0, 0}), up = Normalised(Cross(n, across));
    // Texture space starts at a. V is negated because it grows downwards while up points up: a
    // corner 2 above a gets v = -2 before scaling.
    auto uv = [&](Vec3 p) { return std::array<float, 2>{Dot(p - a, across), -Dot(p - a, up)}; };
    Triangle(material, {a, b, c}, {n, n, n}, {uv(a), uv(b), uv(c)});
    Triangle(material, {a, c, d}, {n, n, n}, {uv(a), uv(c), uv(d)});
}

// Gives each face four vertices of its own, 24 in all, since the corners need a different normal
// on each face to look sharp.
void MeshBuilder::Box(const std::string& material, Vec3 centre, Vec3 size) {
    const Vec3 h = size * 0.5f;
    const float s = 1.0f / Scale(material);
    auto& list = List(material);
    const bool mirrored = Mirrored();
    // Each face: its normal and two in-plane axes (right, up) as seen from outside, so right x up = normal.
    struct Face {
        Vec3 n, r, u;
    };
    const Face faces[6] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                           {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (const Face& f : faces) {
        // The normal has a single non-zero component, so the product picks out that axis's half
        // size and moves from the centre to the middle of the face.
        const Vec3 c = centre + Mul(f.n, h);
        const Vec3 r = Mul(f.r, h), u = Mul(f.u, h);
        const Vec3 p[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
        // Texture space follows the face's own axes through the box's position, so neighbouring boxes line up.
        std::uint32_t corner[4];
        // Uses the position before the transform, so the texture turns and moves with the box.
        for (int i = 0; i < 4; ++i) corner[i] = Emit(p[i], f.n, {Dot(p[i], f.r) * s, -Dot(p[i], f.u) * s});
        if (mirrored)
            list.insert(list.end(), {corner[0], corner[2], corner[1], corner[0], corner[3], corner[2]});
        else
            list.insert(list.end(), {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]});
    }
}

// Stands on base and rises by height. With caps the profile has six points, from the axis out, up
// and back in; each rim point is doubled so that Lathe keeps the edge sharp. Without caps only the
// wall remains.
void MeshBuilder::Cylinder(const std::string& material, Vec3 base, float radius, float height, int sides, bool caps) {
    std::vector<std::array<float, 2>> profile;
    if (caps) profile.push_back({0.0f, 0.0f});
    profile.push_back({radius, 0.0f});
    if (caps) profile.push_back({radius, 0.0f});
    profile.push_back({radius, height});
    if (caps) {
        profile.push_back({radius, height});
        profile.push_back({0.0f, height});
    }
    Lathe(material, base, profile, sides);
}

// Spins a profile of (radius, height) points around the vertical axis through base. The profile
// must run up the outside, from bottom to top, because its direction decides which side is out.
// Fewer than two points or three sides add nothing.
void MeshBuilder::Lathe(const std::string& material, Vec3 base, const std::vector<std::array<float, 2>>& profile,
                        int sides) {
    const std::size_t count = profile.size();
    if (count < 2 || sides < 3) return;
    const float s = 1.0f / Scale(material);
    float maxRadius = 0.0f;
    for (const auto& p : profile) maxRadius = std::max(maxRadius, p[0]);
    // Per profile point: the normal in the (radius, height) plane from the segments beside it. A repeated
    // point is a crease: each copy takes only its own side's segment.
    std::vector<std::array<float, 2>> normals(count);
    std::vector<float> along(count, 0.0f);
    auto segment = [&](std::size_t i) -> std::array<float, 2> {  // segment i -> i+1, outward normal
        const float dr = profile[i + 1][0] - profile[i][0], dy = profile[i + 1][1] - profile[i][1];
        const float l = std::hypot(dr, dy);
        if (l < 1e-7f) return {0, 0};
        // The direction turned a quarter: a segment going straight up gives (1, 0), outwards, and
        // one going out from the axis gives (0, -1), down, as a base needs.
        return {dy / l, -dr / l};
    };
    // A point between two segments takes the average of their normals. A base meeting a wall at a
    // single point would get (0.71, -0.71) and shade as if rounded; a doubled point avoids this
    // because the zero-length segment between the copies adds nothing.
    for (std::size_t i = 0; i < count; ++i) {
        std::array<float, 2> n{0, 0};
        if (i > 0) {
            const auto a = segment(i - 1);
            n = {n[0] + a[0], n[1] + a[1]};
        }
        if (i + 1 < count) {
            const auto b = segment(i);
            n = {n[0] + b[0], n[1] + b[1]};
        }
        const float l = std::hypot(n[0], n[1]);
        // When the two normals cancel out, a plain outward one stands in, so there is no division
        // by zero.
        normals[i] = l > 1e-7f ? std::array<float, 2>{n[0] / l, n[1] / l} : std::array<float, 2>{1, 0};
        if (i > 0)
            along[i] = along[i - 1] + std::hypot(profile[i][0] - profile[i - 1][0], profile[i][1] - profile[i - 1][1]);
    }
    auto& list = List(material);
    const std::uint32_t first = static_cast<std::uint32_t>(_vertices.size());
    // The widest radius sets the texture's width at every height, so the texture is squeezed where
    // the shape narrows. The lower limit keeps the width above zero.
    const float circumference = 2.0f * kPi * std::max(maxRadius, 0.01f);
    // One column more than there are sides: the last repeats the first position with the full
    // texture width, or the last strip would run the whole texture backwards.
    for (int k = 0; k <= sides; ++k) {
        const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
        const float c = std::cos(a), sn = std::sin(a);
        for (std::size_t i = 0; i < count; ++i) {
            const Vec3 p = base + Vec3{profile[i][0] * sn, profile[i][1], profile[i][0] * c};
            const Vec3 n{normals[i][0] * sn, normals[i][1], normals[i][0] * c};
            Emit(p, n, {circumference * static_cast<float>(k) / static_cast<float>(sides) * s, -along[i] * s});
        }
    }
    const bool mirrored = Mirrored();
    for (int k = 0; k < sides; ++k) {
        for (std::size_t i = 0; i + 1 < count; ++i) {
            // The gap between the two copies of a crease has no area, so it gets no triangles.
            if (std::hypot(profile[i + 1][0] - profile[i][0], profile[i + 1][1] - profile[i][1]) < 1e-7f) continue;
            const auto stride = static_cast<std::uint32_t>(count);
            // Vertices are stored column by column. With 6 profile points, column 2 and point 1
            // give first + 13; its neighbour in the next column is first + 19.
            const std::uint32_t a = first + static_cast<std::uint32_t>(k) * stride + static_cast<std::uint32_t>(i);
            const std::uint32_t b = a + stride, c = b + 1, d = a + 1;
            // Triangles that meet the axis at a closed end would have no area.
            if (profile[i][0] > 0.0f) {
                if (mirrored)
                    list.insert(list.end(), {a, c, b});
                else
                    list.insert(list.end(), {a, b, c});
            }
            if (profile[i + 1][0] > 0.0f) {
                if (mirrored)
                    list.insert(list.end(), {a, d, c});
                else
                    list.insert(list.end(), {a, c, d});
            }
        }
    }
}

void MeshBuilder::Sphere(const std::string& material, Vec3 centre, Vec3 radii, int sides, int rings) {
    Blob(material, centre, radii, sides, rings, [](Vec3) { return 1.0f; });
}

// An ellipsoid whose surface is pushed in or out by bump, which receives the unit direction from
// the centre and returns a factor on the radius, 1 leaving it alone. Both sides and rings are
// divisors, so they must be above zero.
void MeshBuilder::Blob(const std::string& material, Vec3 centre, Vec3 radii, int sides, int rings,
                       const std::function<float(Vec3)>& bump) {
    const float s = 1.0f / Scale(material);
    // Positions on a latitude-longitude grid (the seam column repeated for its texture coordinates).
    std::vector<Vec3> grid(static_cast<std::size_t>((sides + 1) * (rings + 1)));
    auto cell = [&](int k, int j) -> Vec3& { return grid[static_cast<std::size_t>(j * (sides + 1) + k)]; };
    auto direction = [&](int k, int j) {
        const float theta = kPi * static_cast<float>(j) / static_cast<float>(rings);
        // The remainder gives the seam column the same angle as column 0, so both get identical
        // directions and no crack can open between them.
        const float phi = 2.0f * kPi * static_cast<float>(k % sides) / static_cast<float>(sides);
        return Vec3{std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
    };
    for (int j = 0; j <= rings; ++j)
        for (int k = 0; k <= sides; ++k) {
            const Vec3 d = direction(k, j);
            cell(k, j) = Mul(d, radii) * bump(d);
        }
    auto& list = List(material);
    const std::uint32_t first = static_cast<std::uint32_t>(_vertices.size());
    const float around = 2.0f * kPi * std::max({radii.x, radii.z, 0.01f}), down = kPi * std::max(radii.y, 0.01f);
    for (int j = 0; j <= rings; ++j) {
        for (int k = 0; k <= sides; ++k) {
            Vec3 n;
            // All columns meet at a pole, so there is no usable difference around it; the normal
            // is simply straight up or down.
            if (j == 0 || j == rings) {
                n = {0, j == 0 ? 1.0f : -1.0f, 0};
            } else {
                // Differences between neighbours on either side follow the bumped surface, not the
                // smooth ellipsoid. The wrapping gives column 0 and the seam column the same
                // neighbours, so no shading line shows.
                const Vec3 dk = cell((k + 1) % sides, j) - cell((k + sides - 1) % sides, j);
                const Vec3 dj = cell(k, j + 1) - cell(k, j - 1);
                n = Normalised(Cross(dj, dk), direction(k, j));
                // A strong bump can fold the surface enough to turn the computed normal inwards;
                // it is kept on the outer side.
                if (Dot(n, direction(k, j)) < 0.0f) n = -n;
            }
            Emit(centre + cell(k, j), n,
                 {around * static_cast<float>(k) / static_cast<float>(sides) * s,
                  down * static_cast<float>(j) / static_cast<float>(rings) * s});
        }
    }
    const bool mirrored = Mirrored();
    for (int j = 0; j < rings; ++j) {
        for (int k = 0; k < sides; ++k) {
            const auto row = static_cast<std::uint32_t>(sides + 1);
            const std::uint32_t a = first + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(k);
            const std::uint32_t b = a + row, c = b + 1, d = a + 1;
            // The poles' fans would otherwise carry a triangle without area in every cell.
            if (j + 1 < rings) {
                if (mirrored)
                    list.insert(list.end(), {a, c, b});
                else
                    list.insert(list.end(), {a, b, c});
            }
            if (j > 0) {
                if (mirrored)
                    list.insert(list.end(), {a, d, c});
                else
                    list.insert(list.end(), {a, c, d});
            }
        }
    }
}

// Stretches an outline in the XY plane from z0 at the back to z1 at the front, so z0 should be the
// smaller. The last point joins the first by itself and need not be repeated. The end faces are
// fans from the first point, which suits convex outlines.
void MeshBuilder::Extrude(const std::string& material, const std::vector<std::array<float, 2>>& given, float z0,
                          float z1) {
    const std::size_t count = given.size();
    if (count < 3) return;
    // A clockwise outline is taken the other way round, so the walls always face out.
    float area = 0.0f;
    // Sums twice the signed area, positive for a counterclockwise outline: the unit square gives
    // 2, and taken backwards -2.
    for (std::size_t i = 0; i < count; ++i)
        area += given[i][0] * given[(i + 1) % count][1] - given[(i + 1) % count][0] * given[i][1];
    std::vector<std::array<float, 2>> outline(given);
    if (area < 0.0f) std::reverse(outline.begin(), outline.end());
    float run = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& p = outline[i];
        const auto& q = outline[(i + 1) % count];
        const Vec3 a{p[0], p[1], z1}, b{p[0], p[1], z0}, c{q[0], q[1], z0}, d{q[0], q[1], z1};
        // For a counterclockwise outline the outside is to the right of each edge: a bottom edge
        // running towards +X gets (0, -1).
        const Vec3 n = Normalised(Vec3{q[1] - p[1], p[0] - q[0], 0.0f});
        const float length = std::hypot(q[0] - p[0], q[1] - p[1]);
        const std::array<float, 2> ua{run, -z1}, ub{run, -z0}, uc{run + length, -z0}, ud{run + length, -z1};
        // Side walls wind so that their front faces outwards.
        Triangle(material, {a, b, c}, {n, n, n}, {ua, ub, uc});
        Triangle(material, {a, c, d}, {n, n, n}, {ua, uc, ud});
        // Carrying the length on lets the texture continue around the corners.
        run += length;
    }
    const Vec3 front{0, 0, 1}, back{0, 0, -1};
    // An outline of n points gives n - 2 triangles per end, 3 for a pentagon. The back end swaps
    // two corners so that it faces the other way.
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const auto& p0 = outline[0];
        const auto& p1 = outline[i];
        const auto& p2 = outline[i + 1];
        Triangle(material, {Vec3{p0[0], p0[1], z1}, Vec3{p1[0], p1[1], z1}, Vec3{p2[0], p2[1], z1}},
                 {front, front, front}, {std::array<float, 2>{p0[0], -p0[1]}, {p1[0], -p1[1]}, {p2[0], -p2[1]}});
        Triangle(material, {Vec3{p0[0], p0[1], z0}, Vec3{p2[0], p2[1], z0}, Vec3{p1[0], p1[1], z0}}, {back, back, back},
                 {std::array<float, 2>{p0[0], -p0[1]}, {p2[0], -p2[1]}, {p1[0], -p1[1]}});
    }
}

// Copies the data and leaves the builder unchanged. Indices already refer to the shared vertex
// list, so the lists are joined without adjustment: 36 and then 6 indices give parts starting at 0
// and 36.
art::MeshData MeshBuilder::Finish() const {
    art::MeshData mesh;
    mesh.vertices = _vertices;
    for (const std::string& material : _order) {
        const auto& list = _triangles.at(material);
        if (list.empty()) continue;
        mesh.parts.push_back(
            {material, static_cast<std::uint32_t>(mesh.indices.size()), static_cast<std::uint32_t>(list.size())});
        mesh.indices.insert(mesh.indices.end(), list.begin(), list.end());
    }
    return mesh;
}

}  // namespace artgen
