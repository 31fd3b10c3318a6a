// The characters: one smooth skinned body on the game's 11-bone skeleton. The body is a distance field,
// a smooth union of simple shapes (head, neck, torso, limbs, hands, boots, and the gear: helmet or cap, vest
// and pouches, belt, armbands), turned into one closed surface by surface nets on a regular grid. The
// shape nearest a vertex gives it its material; the shapes near it give it its bone weights, blended across
// every joint, so a posed or ragdolled body bends as one skin. The weapon is a rigid rifle in the right hand.
//
// The bind pose is the enemy template's: 1.8 m, upright, facing +Z, right side towards +X, arms hanging,
// feet on the ground; the joints sit where the template's bones do.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "app/artgen/Materials.h"
#include "app/artgen/Models.h"

namespace artgen {

namespace {

constexpr float kTau = 6.2831853f;

enum Bone {
    Hips,
    Chest,
    Head,
    LeftUpperArm,
    LeftForearm,
    RightUpperArm,
    RightForearm,
    LeftUpperLeg,
    LeftLowerLeg,
    RightUpperLeg,
    RightLowerLeg,
    kBones
};

struct BoneDef {
    const char* name;
    int parent;
    Vec3 joint;
};
// The template's bone names and joints (model space), parents first.
const BoneDef kSkeleton[kBones] = {
    {"Hips", -1, {0, 0.95f, 0}},
    {"Chest", Hips, {0, 1.06f, 0}},
    {"Head", Chest, {0, 1.56f, 0}},
    {"LeftUpperArm", Chest, {-0.24f, 1.46f, 0}},
    {"LeftForearm", LeftUpperArm, {-0.24f, 1.16f, 0}},
    {"RightUpperArm", Chest, {0.24f, 1.46f, 0}},
    {"RightForearm", RightUpperArm, {0.24f, 1.16f, 0}},
    {"LeftUpperLeg", Hips, {-0.1f, 0.86f, 0}},
    {"LeftLowerLeg", LeftUpperLeg, {-0.1f, 0.42f, 0}},
    {"RightUpperLeg", Hips, {0.1f, 0.86f, 0}},
    {"RightLowerLeg", RightUpperLeg, {0.1f, 0.42f, 0}},
};

enum class Kind { Ellipsoid, Cone, RoundBox };

// One shape of the body: its field, the material it shows, the bone it follows, the axis its texture wraps
// around (x, z of a vertical line) and the radius that sets the wrap's scale.
struct Shape {
    Kind kind;
    Vec3 a, b;             // ellipsoid: centre, radii; cone: the two ends; box: centre, half size
    float r0 = 0, r1 = 0;  // cone: radii at a and b; box: rounding
    std::string material;
    int bone;
    float capBelow = -1e9f;  // the shape is cut away below this height (helmets, caps)
    float blend = 0.03f;     // how softly it merges into the body (metres)

    float Distance(Vec3 p) const {
        float d = 0.0f;
        switch (kind) {
            case Kind::Ellipsoid: {
                // A close, well-behaved bound for an ellipsoid's distance.
                const Vec3 q = p - a;
                const Vec3 s{q.x / b.x, q.y / b.y, q.z / b.z};
                const Vec3 s2{q.x / (b.x * b.x), q.y / (b.y * b.y), q.z / (b.z * b.z)};
                const float k0 = Length(s), k1 = Length(s2);
                d = k1 > 1e-9f ? k0 * (k0 - 1.0f) / k1 : -std::min({b.x, b.y, b.z});
                break;
            }
            case Kind::Cone: {
                const Vec3 ab = b - a;
                const float t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0f, 1.0f);
                d = Length(p - (a + ab * t)) - (r0 + (r1 - r0) * t);
                break;
            }
            case Kind::RoundBox: {
                const Vec3 q{std::abs(p.x - a.x) - b.x + r0, std::abs(p.y - a.y) - b.y + r0,
                             std::abs(p.z - a.z) - b.z + r0};
                const Vec3 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
                d = Length(outside) + std::min(std::max({q.x, q.y, q.z}), 0.0f) - r0;
                break;
            }
        }
        return std::max(d, capBelow - p.y);
    }
    // The vertical line the texture wraps around: the centre, or a limb's upper end.
    Vec3 Axis() const { return a; }
};

enum class Headgear { Helmet, Cap, None };

struct Outfit {
    std::string uniform;
    Headgear headgear;
    bool vest;
    bool armbands;
    bool weapon;
};

Shape Ell(Vec3 c, Vec3 r, std::string m, int bone, float blend = 0.03f) {
    return Shape{Kind::Ellipsoid, c, r, 0, 0, std::move(m), bone, -1e9f, blend};
}
Shape Cone(Vec3 a, Vec3 b, float r0, float r1, std::string m, int bone, float blend = 0.03f) {
    return Shape{Kind::Cone, a, b, r0, r1, std::move(m), bone, -1e9f, blend};
}
Shape Box(Vec3 c, Vec3 half, float round, std::string m, int bone, float blend = 0.01f) {
    return Shape{Kind::RoundBox, c, half, round, 0, std::move(m), bone, -1e9f, blend};
}

std::vector<Shape> Body(const Outfit& o) {
    std::vector<Shape> s;
    const std::string& u = o.uniform;
    s.push_back(Ell({0, 1.665f, 0.012f}, {0.088f, 0.112f, 0.1f}, "skin", Head));
    s.push_back(Ell({0, 1.655f, 0.1f}, {0.016f, 0.03f, 0.022f}, "skin", Head, 0.015f));  // nose
    s.push_back(Ell({0, 1.6f, 0.055f}, {0.062f, 0.045f, 0.06f}, "skin", Head, 0.03f));   // jaw
    for (float x : {-0.088f, 0.088f}) s.push_back(Ell({x, 1.665f, 0.0f}, {0.014f, 0.03f, 0.02f}, "skin", Head, 0.01f));
    s.push_back(Cone({0, 1.48f, -0.005f}, {0, 1.6f, 0.0f}, 0.056f, 0.05f, "skin", Head, 0.03f));
    // Torso: chest, abdomen and pelvis, with a bar across the shoulders to meet the arms.
    s.push_back(Ell({0, 1.33f, 0.0f}, {0.175f, 0.17f, 0.11f}, u, Chest, 0.05f));
    s.push_back(Ell({0, 1.13f, 0.0f}, {0.152f, 0.15f, 0.098f}, u, Chest, 0.05f));
    s.push_back(Cone({-0.2f, 1.44f, -0.01f}, {0.2f, 1.44f, -0.01f}, 0.06f, 0.06f, u, Chest, 0.05f));
    s.push_back(Ell({0, 0.93f, 0.0f}, {0.16f, 0.12f, 0.105f}, u, Hips, 0.05f));
    s.push_back(Ell({0, 1.0f, 0.0f}, {0.158f, 0.028f, 0.103f}, "boots", Hips, 0.005f));  // belt
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        const int upperArm = side == 0 ? LeftUpperArm : RightUpperArm, forearm = side == 0 ? LeftForearm : RightForearm;
        const int upperLeg = side == 0 ? LeftUpperLeg : RightUpperLeg,
                  lowerLeg = side == 0 ? LeftLowerLeg : RightLowerLeg;
        s.push_back(Cone({0.235f * x, 1.45f, -0.005f}, {0.24f * x, 1.16f, 0}, 0.058f, 0.045f, u, upperArm));
        s.push_back(Cone({0.24f * x, 1.16f, 0}, {0.24f * x, 0.9f, 0.01f}, 0.044f, 0.034f, u, forearm));
        s.push_back(Ell({0.24f * x, 0.835f, 0.012f}, {0.03f, 0.068f, 0.044f}, "skin", forearm, 0.02f));  // hand
        if (o.armbands)
            s.push_back(
                Cone({0.236f * x, 1.34f, 0}, {0.237f * x, 1.39f, 0}, 0.06f, 0.062f, "armband", upperArm, 0.004f));
        s.push_back(Cone({0.1f * x, 0.9f, 0.0f}, {0.1f * x, 0.44f, 0.0f}, 0.088f, 0.06f, u, upperLeg));
        s.push_back(Cone({0.1f * x, 0.44f, 0.0f}, {0.1f * x, 0.12f, -0.005f}, 0.058f, 0.044f, u, lowerLeg));
        s.push_back(
            Cone({0.1f * x, 0.1f, -0.005f}, {0.1f * x, 0.25f, -0.005f}, 0.055f, 0.055f, "boots", lowerLeg, 0.008f));
        s.push_back(Box({0.1f * x, 0.05f, 0.035f}, {0.05f, 0.05f, 0.125f}, 0.03f, "boots", lowerLeg, 0.02f));
    }
    if (o.vest) {
        s.push_back(Box({0, 1.27f, 0}, {0.172f, 0.19f, 0.124f}, 0.05f, "vest", Chest, 0.006f));
        for (float x : {-0.09f, 0.0f, 0.09f})
            s.push_back(Box({x, 1.14f, 0.13f}, {0.038f, 0.05f, 0.022f}, 0.012f, "vest", Chest, 0.004f));
    }
    switch (o.headgear) {
        case Headgear::Helmet: {
            Shape shell = Ell({0, 1.7f, -0.004f}, {0.118f, 0.1f, 0.128f}, "helmet", Head, 0.004f);
            shell.capBelow = 1.655f;
            s.push_back(shell);
            break;
        }
        case Headgear::Cap: {
            Shape crown = Ell({0, 1.705f, 0.0f}, {0.097f, 0.085f, 0.108f}, "cap", Head, 0.004f);
            crown.capBelow = 1.685f;
            s.push_back(crown);
            s.push_back(Ell({0, 1.69f, 0.11f}, {0.08f, 0.01f, 0.065f}, "cap", Head, 0.004f));  // the peak
            break;
        }
        case Headgear::None:
            break;
    }
    return s;
}

// The smooth union of every shape (a polynomial smooth minimum with each shape's own softness).
float Field(const std::vector<Shape>& shapes, Vec3 p) {
    float d = 1e9f;
    for (const Shape& s : shapes) {
        const float e = s.Distance(p), k = s.blend;
        const float h = std::max(k - std::abs(d - e), 0.0f) / k;
        d = std::min(d, e) - h * h * k * 0.25f;
    }
    return d;
}

Vec3 Gradient(const std::vector<Shape>& shapes, Vec3 p, float h) {
    return Normalised(Vec3{Field(shapes, p + Vec3{h, 0, 0}) - Field(shapes, p - Vec3{h, 0, 0}),
                           Field(shapes, p + Vec3{0, h, 0}) - Field(shapes, p - Vec3{0, h, 0}),
                           Field(shapes, p + Vec3{0, 0, h}) - Field(shapes, p - Vec3{0, 0, h})});
}

std::size_t Nearest(const std::vector<Shape>& shapes, Vec3 p) {
    std::size_t best = 0;
    float bestD = 1e9f;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Gear sits over the body, so it wins a near tie.
        const float d = shapes[i].Distance(p) - (shapes[i].blend < 0.01f ? 0.004f : 0.0f);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

art::VertexWeights Weights(const std::vector<Shape>& shapes, Vec3 p) {
    std::array<float, kBones> perBone{};
    float nearest = 1e9f;
    std::vector<float> d(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) nearest = std::min(nearest, d[i] = shapes[i].Distance(p));
    for (std::size_t i = 0; i < shapes.size(); ++i)
        perBone[static_cast<std::size_t>(shapes[i].bone)] += std::exp(-(d[i] - nearest) / 0.012f);
    std::array<int, kBones> order{};
    for (int i = 0; i < kBones; ++i) order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return perBone[static_cast<std::size_t>(x)] > perBone[static_cast<std::size_t>(y)];
    });
    art::VertexWeights w;
    float total = 0.0f;
    for (int k = 0; k < 4; ++k) {
        const auto bone = static_cast<std::size_t>(order[static_cast<std::size_t>(k)]);
        // Influences under 2% are dropped: they only cost the vertex shader.
        if (k > 0 && perBone[bone] < 0.02f * perBone[static_cast<std::size_t>(order[0])]) break;
        w.bones[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(bone);
        w.weights[static_cast<std::size_t>(k)] = perBone[bone];
        total += perBone[bone];
    }
    for (float& x : w.weights) x /= total;
    return w;
}

art::MeshData Character(const Outfit& outfit, float cell) {
    const std::vector<Shape> shapes = Body(outfit);
    const Vec3 lo{-0.36f, -0.02f, -0.2f}, hi{0.36f, 1.84f, 0.22f};
    const int nx = static_cast<int>(std::ceil((hi.x - lo.x) / cell)),
              ny = static_cast<int>(std::ceil((hi.y - lo.y) / cell)),
              nz = static_cast<int>(std::ceil((hi.z - lo.z) / cell));
    auto index = [&](int x, int y, int z) {
        return (static_cast<std::size_t>(z) * static_cast<std::size_t>(ny + 1) + static_cast<std::size_t>(y)) *
                   static_cast<std::size_t>(nx + 1) +
               static_cast<std::size_t>(x);
    };
    auto point = [&](int x, int y, int z) {
        return Vec3{lo.x + static_cast<float>(x) * cell, lo.y + static_cast<float>(y) * cell,
                    lo.z + static_cast<float>(z) * cell};
    };
    std::vector<float> field(static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1) *
                             static_cast<std::size_t>(nz + 1));
    for (int z = 0; z <= nz; ++z)
        for (int y = 0; y <= ny; ++y)
            for (int x = 0; x <= nx; ++x) field[index(x, y, z)] = Field(shapes, point(x, y, z));

    // One vertex per cell the surface crosses: the mean of its edges' crossings, pulled onto the surface.
    std::map<std::size_t, Vec3> cellVertex;
    auto cellKey = [&](int x, int y, int z) { return index(x, y, z); };
    static const int kCorner[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                      {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    static const int kEdge[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                     {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int z = 0; z < nz; ++z) {
        for (int y = 0; y < ny; ++y) {
            for (int x = 0; x < nx; ++x) {
                float v[8];
                bool inside = false, outside = false;
                for (int c = 0; c < 8; ++c) {
                    v[c] = field[index(x + kCorner[c][0], y + kCorner[c][1], z + kCorner[c][2])];
                    (v[c] < 0 ? inside : outside) = true;
                }
                if (!inside || !outside) continue;
                Vec3 sum{};
                int count = 0;
                for (const auto& e : kEdge) {
                    if ((v[e[0]] < 0) == (v[e[1]] < 0)) continue;
                    const float t = v[e[0]] / (v[e[0]] - v[e[1]]);
                    const Vec3 a = point(x + kCorner[e[0]][0], y + kCorner[e[0]][1], z + kCorner[e[0]][2]);
                    const Vec3 b = point(x + kCorner[e[1]][0], y + kCorner[e[1]][1], z + kCorner[e[1]][2]);
                    sum = sum + a + (b - a) * t;
                    ++count;
                }
                Vec3 p = sum * (1.0f / static_cast<float>(count));
                for (int step = 0; step < 2; ++step) p = p - Gradient(shapes, p, cell * 0.25f) * Field(shapes, p);
                cellVertex[cellKey(x, y, z)] = p;
            }
        }
    }

    art::MeshData mesh;
    for (const BoneDef& bone : kSkeleton)
        mesh.bones.push_back({bone.name, bone.parent, {bone.joint.x, bone.joint.y, bone.joint.z}});
    // Vertices are shared by the quads of one shape; a quad wrapping round its shape's texture seam gets
    // its own copies a whole turn along.
    std::map<std::tuple<std::size_t, std::size_t, bool>, std::uint32_t> made;
    std::map<std::string, std::vector<std::uint32_t>> byMaterial;
    std::vector<std::string> order;
    auto vertex = [&](std::size_t key, std::size_t shape, bool wrapped) {
        const auto id = std::make_tuple(key, shape, wrapped);
        if (auto found = made.find(id); found != made.end()) return found->second;
        const Vec3 p = cellVertex.at(key);
        const Shape& s = shapes[shape];
        const Vec3 axis = s.Axis();
        float turn = std::atan2(p.x - axis.x, p.z - axis.z) / kTau;  // -0.5..0.5, 0 at the front
        if (wrapped && turn < 0.0f) turn += 1.0f;
        const float metres = MaterialMetres(s.material);
        const float girth = kTau * std::max(0.05f, std::hypot(p.x - axis.x, p.z - axis.z));
        const Vec3 n = Gradient(shapes, p, cell * 0.25f);
        mesh.vertices.push_back(art::Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {turn * girth / metres, -p.y / metres}});
        mesh.weights.push_back(Weights(shapes, p));
        made.emplace(id, static_cast<std::uint32_t>(mesh.vertices.size() - 1));
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    };
    auto quad = [&](std::array<std::size_t, 4> keys) {
        std::array<Vec3, 4> p;
        for (int i = 0; i < 4; ++i) p[static_cast<std::size_t>(i)] = cellVertex.at(keys[static_cast<std::size_t>(i)]);
        const Vec3 centre = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
        const std::size_t shape = Nearest(shapes, centre);
        const Vec3 axis = shapes[shape].Axis();
        bool wrapped = false;
        float lowest = 1.0f, highest = -1.0f;
        for (const Vec3& q : p) {
            const float turn = std::atan2(q.x - axis.x, q.z - axis.z) / kTau;
            lowest = std::min(lowest, turn);
            highest = std::max(highest, turn);
        }
        wrapped = highest - lowest > 0.5f;
        // Split along the shorter diagonal; wind so the front faces out of the body.
        std::array<std::size_t, 6> tri = Length(p[0] - p[2]) < Length(p[1] - p[3])
                                             ? std::array<std::size_t, 6>{0, 1, 2, 0, 2, 3}
                                             : std::array<std::size_t, 6>{0, 1, 3, 1, 2, 3};
        const Vec3 facing = Cross(p[tri[1]] - p[tri[0]], p[tri[2]] - p[tri[0]]);
        if (Dot(facing, Gradient(shapes, centre, cell * 0.25f)) < 0.0f) {
            std::swap(tri[1], tri[2]);
            std::swap(tri[4], tri[5]);
        }
        const std::string& material = shapes[shape].material;
        if (byMaterial.find(material) == byMaterial.end()) order.push_back(material);
        auto& list = byMaterial[material];
        for (std::size_t k : tri) list.push_back(vertex(keys[k], shape, wrapped));
    };
    // Each grid edge the surface crosses joins the four cells around it with a quad.
    for (int z = 1; z < nz; ++z)
        for (int y = 1; y < ny; ++y)
            for (int x = 0; x < nx; ++x)
                if ((field[index(x, y, z)] < 0) != (field[index(x + 1, y, z)] < 0))
                    quad({cellKey(x, y - 1, z - 1), cellKey(x, y, z - 1), cellKey(x, y, z), cellKey(x, y - 1, z)});
    for (int z = 1; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 1; x < nx; ++x)
                if ((field[index(x, y, z)] < 0) != (field[index(x, y + 1, z)] < 0))
                    quad({cellKey(x - 1, y, z - 1), cellKey(x, y, z - 1), cellKey(x, y, z), cellKey(x - 1, y, z)});
    for (int z = 0; z < nz; ++z)
        for (int y = 1; y < ny; ++y)
            for (int x = 1; x < nx; ++x)
                if ((field[index(x, y, z)] < 0) != (field[index(x, y, z + 1)] < 0))
                    quad({cellKey(x - 1, y - 1, z), cellKey(x, y - 1, z), cellKey(x, y, z), cellKey(x - 1, y, z)});
    for (const std::string& material : order) {
        const auto& list = byMaterial[material];
        mesh.parts.push_back(
            {material, static_cast<std::uint32_t>(mesh.indices.size()), static_cast<std::uint32_t>(list.size())});
        mesh.indices.insert(mesh.indices.end(), list.begin(), list.end());
    }

    if (outfit.weapon) {
        // The rifle in the right hand, as the template holds it: level, muzzle forward, the trigger at the hand.
        MeshBuilder b = NewBuilder();
        b.Push(Affine::Translate({0.24f, 0.86f, 0.03f}));
        AddRifle(b, "kar98");
        b.Pop();
        const art::MeshData rifle = b.Finish();
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), rifle.vertices.begin(), rifle.vertices.end());
        art::VertexWeights hand;
        hand.bones = {static_cast<std::uint8_t>(RightForearm), 0, 0, 0};
        hand.weights = {1.0f, 0.0f, 0.0f, 0.0f};
        mesh.weights.insert(mesh.weights.end(), rifle.vertices.size(), hand);
        for (const art::MeshPart& part : rifle.parts) {
            mesh.parts.push_back({part.material, static_cast<std::uint32_t>(mesh.indices.size()), part.indexCount});
            for (std::uint32_t i = 0; i < part.indexCount; ++i)
                mesh.indices.push_back(base + rifle.indices[part.firstIndex + i]);
        }
    }
    return mesh;
}

// The close model for the scope; the far one has a quarter of the triangles.
constexpr float kCloseCell = 0.018f, kFarCell = 0.032f;

}  // namespace

std::vector<ModelRecipe> CharacterRecipes() {
    const std::pair<const char*, Outfit> outfits[] = {
        {"character_enemy", {"uniform_camo", Headgear::Helmet, true, true, true}},
        {"character_friendly", {"uniform_blue", Headgear::Cap, true, false, true}},
        {"character_captive", {"uniform_orange", Headgear::None, false, false, false}},
    };
    std::vector<ModelRecipe> out;
    for (const auto& [name, outfit] : outfits) {
        out.push_back({name, "character", [o = outfit](std::uint64_t) { return Character(o, kCloseCell); }});
        out.push_back(
            {std::string(name) + "_far", "character", [o = outfit](std::uint64_t) { return Character(o, kFarCell); }});
    }
    return out;
}

}  // namespace artgen
