#pragma once
// ArtManifest: what sniper-artgen wrote, read from "art.json" in the art folder. The manifest is written last,
// so a folder with one holds the complete set. Layout of the file (every member required unless marked):
//
//   {"version": 1, "seed": 1, "generator": "sniper-artgen",
//    "textures": {"brick": {"colour": "textures/brick_colour.png", "normal": "textures/brick_normal.png",
//                           "size": 512, "metres": 2.0}, ...},
//    "materials": {"wall_brick": {"texture": "brick", "tint": [1, 1, 1]}, ...},
//    "meshes": {"building_apartment": {"file": "meshes/building_apartment.mesh", "category": "building",
//                                      "vertices": 1234, "triangles": 800, "skinned": false,
//                                      "bounds": [[minx, miny, minz], [maxx, maxy, maxz]],
//                                      "parts": ["wall_brick", "glass", ...]}, ...}}
//
// "metres" is how much of the world one repeat of a texture covers (mesh texture coordinates already count
// repeats). Every material a mesh part names is in "materials", and every texture a material names is in
// "textures" (ReadManifest checks it). Paths are relative to the folder.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace art {

inline constexpr const char* kManifestName = "art.json";
inline constexpr int kManifestVersion = 1;

struct TextureEntry {
    std::string colour;  // relative path of the colour map
    std::string normal;  // relative path of the tangent-space normal map
    int size = 0;        // side in pixels
    float metres = 1.0f;
};

struct MaterialEntry {
    std::string texture;                 // a key of ArtManifest::textures
    std::array<float, 3> tint{1, 1, 1};  // multiplies the colour map
};

struct MeshEntry {
    std::string file;
    std::string category;  // building, vehicle, prop, rifle, character
    int vertices = 0;
    int triangles = 0;
    bool skinned = false;
    std::array<std::array<float, 3>, 2> bounds{};
    std::vector<std::string> parts;  // material names, in part order
};

struct ArtManifest {
    std::uint64_t seed = 0;
    std::map<std::string, TextureEntry> textures;
    std::map<std::string, MaterialEntry> materials;
    std::map<std::string, MeshEntry> meshes;
};

// The manifest of `folder`; nothing, with `error` naming the file and the fault, when it is missing,
// malformed, of another version or refers to a texture or material it does not list.
std::optional<ArtManifest> ReadManifest(const std::filesystem::path& folder, std::string& error);

}  // namespace art
