/*
 * Generates indexed triangle meshes for the built-in shapes and parses OBJ text into the same
 * MeshData form. The shape functions feed vertices, then triangles, to a Builder, which orients
 * each triangle by its vertex normals; round solids are described as rings and stitched by
 * Revolve. ParseObj fills its own MeshData and trusts the winding in the text, sharing just the
 * bounds step with Builder. Both paths end with index ranges as sub-meshes and a box around the
 * vertices.
 */
#include "app/desktop/MeshBuilder.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace desktop {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;
// How finely round primitives are cut: around the Y axis, from pole to pole, and per half sphere of a capsule.
struct Tessellation {
    int segments;
    int sphereRings;
    int capsuleCapRings;
};
// A fine sphere has 9 rings of 13 vertices, and 12 * 8 * 2 = 192 triangles less the 24 that
// collapse at the poles: 168. The coarse one keeps 6 * 4 * 2 - 12 = 36.
constexpr Tessellation kFine{12, 8, 3};
constexpr Tessellation kCoarse{6, 4, 2};

// Collects one mesh. Vertices must be added before the triangles that name them, because Triangle
// reads their positions and normals back. Finish moves the mesh out, so it comes last.
class Builder {
public:
    std::uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
        MeshVertex v;
        v.position[0] = position.x;
        v.position[1] = position.y;
        v.position[2] = position.z;
        v.normal[0] = normal.x;
        v.normal[1] = normal.y;
        v.normal[2] = normal.z;
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        _mesh.vertices.push_back(v);
        return static_cast<std::uint32_t>(_mesh.vertices.size() - 1);
    }

    // Adds the triangle wound outward: the order is fixed so that the cross product agrees with the
    // vertices' normals. Degenerate triangles (at the poles) are dropped.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 pa = Position(a), pb = Position(b), pc = Position(c);
        const Vector3 cross = Vector3::Cross(pb - pa, pc - pa);
        // The cross product's length is twice the area, so this drops triangles with an area below
        // about 5e-7, whose direction would be mostly rounding noise.
        if (cross.SqrMagnitude() < 1e-12f) return;
        const Vector3 outward = Normal(a) + Normal(b) + Normal(c);
        // Swapping two corners negates the cross product, so callers may list corners either way
        // round as long as the normals point outward.
        if (Vector3::Dot(cross, outward) < 0.0f) std::swap(b, c);
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
    }
    // Corners go around the perimeter, since the split runs along the a-c diagonal. Each half is
    // checked on its own: at a pole, one half collapses and is dropped while the other stays.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    MeshData Finish() {
        // Everything built here is one material slot covering the whole index list; an empty mesh
        // gets no slot.
        if (!_mesh.indices.empty()) {
            _mesh.subMeshes.push_back({0, static_cast<std::uint32_t>(_mesh.indices.size())});
        }
        FinishBounds(_mesh);
        return std::move(_mesh);
    }

    // Static so that ParseObj can use it on a mesh it filled itself. The box starts at the first
    // vertex rather than at the origin, which would otherwise be included even when the mesh lies
    // far from it.
    static void FinishBounds(MeshData& mesh) {
        if (mesh.vertices.empty()) return;
        Vector3 lo{mesh.vertices[0].position[0], mesh.vertices[0].position[1], mesh.vertices[0].position[2]};
        Vector3 hi = lo;
        for (const MeshVertex& v : mesh.vertices) {
            const Vector3 p{v.position[0], v.position[1], v.position[2]};
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
        mesh.bounds = engine::Bounds::FromMinMax(lo, hi);
    }

private:
    Vector3 Position(std::uint32_t i) const {
        const MeshVertex& v = _mesh.vertices[i];
        return {v.position[0], v.position[1], v.position[2]};
    }
    Vector3 Normal(std::uint32_t i) const {
        const MeshVertex& v = _mesh.vertices[i];
        return {v.normal[0], v.normal[1], v.normal[2]};
    }

    MeshData _mesh;
};

// A unit cube around the origin. Each face has its own four vertices, 24 in all, because a corner
// shared by three faces could not hold three flat normals.
MeshData Box() {
    Builder b;
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[] = {
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()}, {Vector3::Left(), Vector3::Forward(), Vector3::Up()},
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()}, {Vector3::Down(), Vector3::Right(), Vector3::Forward()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()}, {Vector3::Back(), Vector3::Up(), Vector3::Right()},
    };
    for (const Face& f : faces) {
        // The face centre lies half a unit along the normal, and the corners half a unit along u
        // and v from there. For the right-hand face the centre is (0.5, 0, 0) and p0 is (0.5,
        // -0.5, -0.5).
        const Vector3 c = f.n * 0.5f;
        const std::uint32_t p0 = b.Vertex(c - f.u * 0.5f - f.v * 0.5f, f.n, {0, 0});
        const std::uint32_t p1 = b.Vertex(c + f.u * 0.5f - f.v * 0.5f, f.n, {1, 0});
        const std::uint32_t p2 = b.Vertex(c + f.u * 0.5f + f.v * 0.5f, f.n, {1, 1});
        const std::uint32_t p3 = b.Vertex(c - f.u * 0.5f + f.v * 0.5f, f.n, {0, 1});
        b.Quad(p0, p1, p2, p3);
    }
    return b.Finish();
}

// Rings of a round solid from top to bottom: latitude (radians, +pi/2 at the top) and the height its
// centre is shifted by (the capsule's half spheres sit apart).
struct Ring {
    float latitude;
    float yOffset;
};

// Sweeps each ring around the Y axis and joins it to the ring before it with quads. Needs at least
// two rings, as the texture coordinate divides by rings.size() - 1, and a positive segment count.
MeshData Revolve(const std::vector<Ring>& rings, float radius, int segments) {
    Builder b;
    std::vector<std::uint32_t> previous, current;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        current.clear();
        const float cosLat = std::cos(rings[r].latitude), sinLat = std::sin(rings[r].latitude);
        // The last vertex repeats the position of the first with u = 1 instead of 0. Sharing one
        // vertex would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * kPi * static_cast<float>(s) / segments;
            // Unit length by construction, so scaling it by the radius gives the surface point and
            // the normal stays smooth across neighbouring faces.
            const Vector3 normal{cosLat * std::cos(angle), sinLat, cosLat * std::sin(angle)};
            const Vector3 position = normal * radius + Vector3{0, rings[r].yOffset, 0};
            // Runs by ring number, not by height, from 0 at the top ring to 1 at the bottom; it is
            // stored as 1 - v, so the top of the texture meets the top of the solid.
            const float v = static_cast<float>(r) / static_cast<float>(rings.size() - 1);
            current.push_back(b.Vertex(position, normal, {static_cast<float>(s) / segments, 1.0f - v}));
        }
        if (!previous.empty()) {
            for (int s = 0; s < segments; ++s) b.Quad(previous[s], previous[s + 1], current[s + 1], current[s]);
        }
        // Keeps this ring's indices for the next pass; the older list is reused as scratch and
        // cleared at the top of the loop.
        previous.swap(current);
    }
    return b.Finish();
}

// Radius 0.5, with rings at equal steps of latitude: 8 steps give 22.5 degrees each, from +90 to
// -90.
MeshData Sphere(const Tessellation& t) {
    std::vector<Ring> rings;
    for (int r = 0; r <= t.sphereRings; ++r)
        rings.push_back({kPi / 2 - kPi * static_cast<float>(r) / t.sphereRings, 0});
    return Revolve(rings, 0.5f, t.segments);
}

// Two half spheres of radius 0.5 with centres at y = +0.5 and -0.5, so the whole is 2 high. Both
// lists include latitude 0; the quads Revolve puts between those two equators form the straight
// wall.
MeshData Capsule(const Tessellation& t) {
    std::vector<Ring> rings;
    for (int r = 0; r <= t.capsuleCapRings; ++r)
        rings.push_back({kPi / 2 - kPi / 2 * static_cast<float>(r) / t.capsuleCapRings, 0.5f});
    for (int r = 0; r <= t.capsuleCapRings; ++r)
        rings.push_back({-kPi / 2 * static_cast<float>(r) / t.capsuleCapRings, -0.5f});
    return Revolve(rings, 0.5f, t.segments);
}

// Radius 0.5 and height 2. Rim points are stored twice, with a radial normal for the wall and a
// vertical one for the cap, which keeps the edge sharp when shaded.
MeshData Cylinder(const Tessellation& t) {
    const int segments = t.segments;
    Builder b;
    std::vector<std::uint32_t> top, bottom, topCap, bottomCap;
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2.0f * kPi * static_cast<float>(s) / segments;
        const Vector3 radial{std::cos(angle), 0, std::sin(angle)};
        const float u = static_cast<float>(s) / segments;
        top.push_back(b.Vertex(radial * 0.5f + Vector3{0, 1, 0}, radial, {u, 1}));
        bottom.push_back(b.Vertex(radial * 0.5f - Vector3{0, 1, 0}, radial, {u, 0}));
        // Maps the disc onto the texture square: radial.x of -1, 0 and 1 becomes 0, 0.5 and 1.
        const Vector2 capUv{0.5f + radial.x * 0.5f, 0.5f + radial.z * 0.5f};
        topCap.push_back(b.Vertex(radial * 0.5f + Vector3{0, 1, 0}, Vector3::Up(), capUv));
        bottomCap.push_back(b.Vertex(radial * 0.5f - Vector3{0, 1, 0}, Vector3::Down(), capUv));
    }
    for (int s = 0; s < segments; ++s) b.Quad(bottom[s], bottom[s + 1], top[s + 1], top[s]);
    const std::uint32_t topCentre = b.Vertex({0, 1, 0}, Vector3::Up(), {0.5f, 0.5f});
    const std::uint32_t bottomCentre = b.Vertex({0, -1, 0}, Vector3::Down(), {0.5f, 0.5f});
    // Each cap is a fan around its centre vertex. Both use the same corner order although they
    // face opposite ways, because Triangle turns them by their normals.
    for (int s = 0; s < segments; ++s) {
        b.Triangle(topCentre, topCap[s], topCap[s + 1]);
        b.Triangle(bottomCentre, bottomCap[s], bottomCap[s + 1]);
    }
    return b.Finish();
}

// A 10 by 10 square at y = 0 with triangles on its upper side only.
MeshData Plane() {
    Builder b;
    const std::uint32_t p0 = b.Vertex({-5, 0, -5}, Vector3::Up(), {0, 0});
    const std::uint32_t p1 = b.Vertex({5, 0, -5}, Vector3::Up(), {1, 0});
    const std::uint32_t p2 = b.Vertex({5, 0, 5}, Vector3::Up(), {1, 1});
    const std::uint32_t p3 = b.Vertex({-5, 0, 5}, Vector3::Up(), {0, 1});
    b.Quad(p0, p1, p2, p3);
    return b.Finish();
}

// ---- OBJ ----

std::string_view NextToken(std::string_view& line) {
    // Cuts the next word off the front of line, so repeated calls walk through it. An empty result
    // means that nothing but blanks was left. The token is a view into the caller's text, not a
    // copy.
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    std::size_t end = line.find_first_of(" \t", start);
    std::string_view token = line.substr(start, end == std::string_view::npos ? line.size() - start : end - start);
    line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
    return token;
}

// The whole token must be a number: "1.5x" fails although from_chars would accept its start. The
// finite test is needed because from_chars also reads "inf" and "nan".
bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Zero is refused because OBJ counts from 1 forward or from -1 backward.
bool ParseIndex(std::string_view text, long& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out != 0;
}

// Resolves a 1-based (or negative, from the end) OBJ index into 0-based; -1 when out of range.
long Resolve(long index, std::size_t count) {
    // With 4 entries, 1 becomes 0 and -1 becomes 3, while 5 and -5 fall outside and give -1.
    long resolved = index > 0 ? index - 1 : static_cast<long>(count) + index;
    return resolved >= 0 && resolved < static_cast<long>(count) ? resolved : -1;
}

}  // namespace

MeshData BuildPrimitive(engine::MeshKind kind, MeshDetail detail) {
    // Detail matters to the round shapes alone; Box and Plane have one form.
    const Tessellation& t = detail == MeshDetail::Fine ? kFine : kCoarse;
    switch (kind) {
        case engine::MeshKind::Box:
            return Box();
        case engine::MeshKind::Sphere:
            return Sphere(t);
        case engine::MeshKind::Capsule:
            return Capsule(t);
        case engine::MeshKind::Cylinder:
            return Cylinder(t);
        case engine::MeshKind::Plane:
            return Plane();
        case engine::MeshKind::None:
        case engine::MeshKind::Asset:
            break;
    }
    return {};
}

MeshData BuildQuad() {
    Builder b;
    // The corners as listed give a cross product along +Z, so this normal is what makes Triangle
    // swap them to face -Z.
    const Vector3 n = Vector3::Back();
    const std::uint32_t p0 = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    const std::uint32_t p1 = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    const std::uint32_t p2 = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    const std::uint32_t p3 = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.Quad(p0, p1, p2, p3);
    return b.Finish();
}

ObjParseResult ParseObj(std::string_view text, std::string_view source) {
    ObjParseResult result;
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    MeshData mesh;
    std::uint32_t subMeshStart = 0;
    // Records the problem without stopping; the caller skips that line and parsing goes on.
    auto error = [&](int line, const std::string& what) {
        result.errors.push_back(std::string(source) + ":" + std::to_string(line) + ": " + what);
    };
    // Turns the indices added since the last call into a sub-mesh. An empty run adds nothing, so a
    // usemtl before the first face, or two in a row, creates no empty slot.
    auto closeSubMesh = [&] {
        const auto end = static_cast<std::uint32_t>(mesh.indices.size());
        if (end > subMeshStart) mesh.subMeshes.push_back({subMeshStart, end - subMeshStart});
        subMeshStart = end;
    };

    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Files with CRLF line ends leave a carriage return here that would spoil the last number
        // on the line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::string_view keyword = NextToken(line);
        if (keyword.empty()) continue;

        if (keyword == "v" || keyword == "vn" || keyword == "vt") {
            const int needed = keyword == "vt" ? 2 : 3;
            float values[3] = {0, 0, 0};
            bool ok = true;
            // Stops parsing at the first bad value; a missing one arrives as an empty token and
            // fails too. Further values on the line are ignored.
            for (int i = 0; i < needed; ++i) ok = ok && ParseFloat(NextToken(line), values[i]);
            if (!ok) {
                error(lineNumber, "bad " + std::string(keyword) + " line");
                continue;
            }
            if (keyword == "v") positions.push_back({values[0], values[1], values[2]});
            if (keyword == "vn") normals.push_back(Vector3{values[0], values[1], values[2]}.Normalized());
            if (keyword == "vt") uvs.push_back({values[0], values[1]});
        } else if (keyword == "f") {
            struct Corner {
                long position = -1, uv = -1, normal = -1;
            };
            std::vector<Corner> corners;
            bool ok = true;
            for (std::string_view token = NextToken(line); !token.empty(); token = NextToken(line)) {
                Corner corner;
                std::string_view parts[3];
                int count = 0;
                // Splits at the slashes: "3//7" gives "3", "" and "7", and "3/2" gives two parts.
                // An empty uv or normal part counts as absent, not as an error.
                while (count < 3) {
                    std::size_t slash = token.find('/');
                    parts[count++] = token.substr(0, slash);
                    if (slash == std::string_view::npos) break;
                    token = token.substr(slash + 1);
                }
                long index = 0;
                // Resolved against the positions read so far, so negative indices count back from
                // this line and a reference to a later vertex is rejected.
                if (!ParseIndex(parts[0], index) || (corner.position = Resolve(index, positions.size())) < 0)
                    ok = false;
                if (ok && count > 1 && !parts[1].empty()) {
                    if (!ParseIndex(parts[1], index) || (corner.uv = Resolve(index, uvs.size())) < 0) ok = false;
                }
                if (ok && count > 2 && !parts[2].empty()) {
                    if (!ParseIndex(parts[2], index) || (corner.normal = Resolve(index, normals.size())) < 0)
                        ok = false;
                }
                if (!ok) break;
                corners.push_back(corner);
            }
            // Checked before anything is added to the mesh, so a bad face leaves no stray vertices
            // or indices behind.
            if (!ok || corners.size() < 3) {
                error(lineNumber, "bad face");
                continue;
            }
            // The face normal comes from the first three corners, in the file's order, and serves
            // the corners that name no normal.
            const Vector3 flat = Vector3::Cross(positions[corners[1].position] - positions[corners[0].position],
                                                positions[corners[2].position] - positions[corners[0].position])
                                     .Normalized();
            // Each face gets its own vertices, even where positions repeat, since neighbours may
            // differ in normal or uv; base is where this face's begin.
            const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            for (const Corner& corner : corners) {
                MeshVertex v;
                const Vector3 p = positions[corner.position];
                const Vector3 n = corner.normal >= 0 ? normals[corner.normal] : flat;
                v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
                v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
                if (corner.uv >= 0) v.uv[0] = uvs[corner.uv].x, v.uv[1] = uvs[corner.uv].y;
                mesh.vertices.push_back(v);
            }
            // A fan keeps the file's winding: the file promises outward cross products.
            for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
                // Five corners with base 10 give (10, 11, 12), (10, 12, 13) and (10, 13, 14). A
                // fan from one corner fits convex polygons.
                mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
            }
        } else if (keyword == "usemtl") {
            // The material's name is not read; slots simply follow the order in which runs of
            // faces appear.
            closeSubMesh();
        }
        // o, g, s, mtllib and the rest carry nothing the renderer uses.
    }
    // The last run has no usemtl after it to close it.
    closeSubMesh();
    // The general message is added only when no line has already explained the lack of faces. If
    // some faces were read, the mesh is returned together with any errors.
    if (mesh.indices.empty()) {
        if (result.errors.empty()) result.errors.push_back(std::string(source) + ": no faces");
        return result;
    }
    Builder::FinishBounds(mesh);
    result.mesh = std::move(mesh);
    return result;
}

}  // namespace desktop
