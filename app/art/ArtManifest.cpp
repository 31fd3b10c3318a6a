/*
 * Turns the manifest's JSON into checked structs. ReadManifest loads and parses the bytes, then
 * Parse walks the document through small helpers that throw a Fault at the first value they
 * refuse. Textures are read before materials and materials before meshes, because each stage looks
 * up names in the one before it. Exceptions raised during that walk are turned into an error text
 * with the path in front, and a partly filled manifest is not returned.
 */
#include "app/art/ArtManifest.h"

#include <nlohmann/json.hpp>

#include "app/art/ArtFiles.h"

namespace art {

namespace {

using Json = nlohmann::json;

// Reads one member of an object, or throws a fault naming it (caught once in ReadManifest).
struct Fault {
    // Says where and what, without the path; ReadManifest puts that in front.
    std::string text;
};

// The result refers into the parsed document, so it must not outlive the root. Testing first gives
// a message that says which entry lacks the key, instead of the library's own exception.
const Json& Member(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) throw Fault{where + " has no \"" + key + "\""};
    return object.at(key);
}

std::string Text(const Json& object, const char* key, const std::string& where) {
    const Json& v = Member(object, key, where);
    // Empty text is refused as well, so a path, category or texture name read through here has at
    // least one character.
    if (!v.is_string() || v.get<std::string>().empty()) throw Fault{where + "." + key + " is not a text"};
    return v.get<std::string>();
}

// Takes the value itself instead of an object and key, so Triple can use it on array elements.
// Whole numbers are accepted too, so a tint of [1, 1, 1] works.
float Number(const Json& v, const std::string& where) {
    if (!v.is_number()) throw Fault{where + " is not a number"};
    return v.get<float>();
}

std::array<float, 3> Triple(const Json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) throw Fault{where + " is not three numbers"};
    return {Number(v[0], where), Number(v[1], where), Number(v[2], where)};
}

// A path inside the folder: relative and never climbing out of it.
std::string InsidePath(const Json& object, const char* key, const std::string& where) {
    std::string path = Text(object, key, where);
    const std::filesystem::path p(path);
    if (p.is_absolute()) throw Fault{where + "." + key + " is not inside the folder"};
    // Compares whole path pieces: "maps/a..b.png" passes, while "maps/../a.png" is refused even
    // though it would end up inside the folder.
    for (const auto& piece : p) {
        if (piece == "..") throw Fault{where + "." + key + " is not inside the folder"};
    }
    return path;
}

ArtManifest Parse(const Json& root) {
    if (!root.is_object()) throw Fault{"the manifest is not an object"};
    const Json& version = Member(root, "version", "the manifest");
    // The type is tested before the value because get<int> would also convert a fraction: 1.5
    // would become 1 and pass.
    if (!version.is_number_integer() || version.get<int>() != kManifestVersion)
        throw Fault{"the manifest's version is not " + std::to_string(kManifestVersion)};
    ArtManifest manifest;
    const Json& seed = Member(root, "seed", "the manifest");
    // The parser stores a whole number without a minus sign as unsigned, so -1 and 1.5 are both
    // refused and the full 64-bit range is kept.
    if (!seed.is_number_unsigned()) throw Fault{"the manifest's seed is not a whole number"};
    manifest.seed = seed.get<std::uint64_t>();
    for (const auto& [name, t] : Member(root, "textures", "the manifest").items()) {
        const std::string where = "texture " + name;
        // The two zeros are placeholders, replaced below once size and metres have been checked.
        TextureEntry entry{InsidePath(t, "colour", where), InsidePath(t, "normal", where), 0, 0.0f};
        const Json& size = Member(t, "size", where);
        if (!size.is_number_integer() || size.get<int>() <= 0)
            throw Fault{where + ".size is not a positive whole number"};
        entry.size = size.get<int>();
        entry.metres = Number(Member(t, "metres", where), where + ".metres");
        // Tested after the conversion to float, so a value too small for a float, such as 1e-60,
        // has become 0 and is refused. The negated form would refuse a NaN as well.
        if (!(entry.metres > 0.0f)) throw Fault{where + ".metres is not positive"};
        manifest.textures.emplace(name, std::move(entry));
    }
    for (const auto& [name, m] : Member(root, "materials", "the manifest").items()) {
        const std::string where = "material " + name;
        MaterialEntry entry{Text(m, "texture", where), Triple(Member(m, "tint", where), where + ".tint")};
        // Works only because the texture map is already complete; moving this loop above the
        // textures would refuse every material.
        if (!manifest.textures.contains(entry.texture))
            throw Fault{where + " names the unknown texture " + entry.texture};
        manifest.materials.emplace(name, std::move(entry));
    }
    for (const auto& [name, m] : Member(root, "meshes", "the manifest").items()) {
        const std::string where = "mesh " + name;
        MeshEntry entry;
        entry.file = InsidePath(m, "file", where);
        entry.category = Text(m, "category", where);
        entry.vertices = static_cast<int>(Number(Member(m, "vertices", where), where + ".vertices"));
        entry.triangles = static_cast<int>(Number(Member(m, "triangles", where), where + ".triangles"));
        const Json& skinned = Member(m, "skinned", where);
        if (!skinned.is_boolean()) throw Fault{where + ".skinned is not true or false"};
        entry.skinned = skinned.get<bool>();
        const Json& bounds = Member(m, "bounds", where);
        if (!bounds.is_array() || bounds.size() != 2) throw Fault{where + ".bounds is not two corners"};
        entry.bounds = {Triple(bounds[0], where + ".bounds"), Triple(bounds[1], where + ".bounds")};
        const Json& parts = Member(m, "parts", where);
        if (!parts.is_array()) throw Fault{where + ".parts is not a list"};
        // The list's order is kept, since an entry's position is what ties it to a part of the
        // mesh file. A material may appear more than once.
        for (const Json& part : parts) {
            if (!part.is_string()) throw Fault{where + ".parts holds something other than a text"};
            const std::string material = part.get<std::string>();
            if (!manifest.materials.contains(material)) throw Fault{where + " names the unknown material " + material};
            entry.parts.push_back(material);
        }
        manifest.meshes.emplace(name, std::move(entry));
    }
    return manifest;
}

}  // namespace

std::optional<ArtManifest> ReadManifest(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path path = folder / kManifestName;
    auto bytes = ReadBytes(path, error);
    if (!bytes) return std::nullopt;
    // The last argument turns off parse exceptions, so bad syntax comes back as a discarded value
    // and is tested below.
    const Json root = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (root.is_discarded()) {
        error = path.string() + ": not valid JSON";
        return std::nullopt;
    }
    try {
        return Parse(root);
    } catch (const Fault& fault) {
        // Both handlers only set the text and then fall through to the empty return. The second
        // takes errors the JSON library raises itself.
        error = path.string() + ": " + fault.text;
    } catch (const Json::exception& e) {
        error = path.string() + ": " + e.what();
    }
    return std::nullopt;
}

}  // namespace art
