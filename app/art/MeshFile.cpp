/*
 * Converts meshes to and from a packed byte format with a hash at the end. EncodeMesh appends
 * fields through Writer; DecodeMesh takes them back through Reader in the same order, so a change
 * to one side must be made on the other. Decoding checks from the outside in: magic, hash,
 * version, counts, fields, exact length and finally CheckMesh. ReadMeshFile joins this to the disk
 * and adds the path to decoding errors.
 */
#include "app/art/MeshFile.h"

#include <cstring>

#include "app/art/ArtFiles.h"

namespace art {

namespace {

constexpr char kMagic[4] = {'S', 'N', 'M', 'S'};
// Magic, version and four counts: six fields of 4 bytes.
constexpr std::size_t kHeaderSize = 24;

// Fields are split into bytes by shifting, so the result does not depend on the byte order of the
// machine.
class Writer {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), p, p + size);
    }
    void U16(std::uint16_t v) { Le(v, 2); }
    void U32(std::uint32_t v) { Le(v, 4); }
    // The cast keeps the bit pattern: a root's parent of -1 is stored as FF FF FF FF, and the
    // decoder casts it back to -1.
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) {
        std::uint32_t bits;
        // Copies the float's bits unchanged, so a value survives the round trip exactly.
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void Name(const std::string& name) {
        U16(static_cast<std::uint16_t>(name.size()));
        Bytes(name.data(), name.size());
    }
    std::vector<std::uint8_t> out;

private:
    void Le(std::uint32_t v, int bytes) {
        // Lowest byte first: 0x0102 written as two bytes gives 02 01.
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Reads little-endian fields and remembers the first overrun instead of reading past the end.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
    bool ok() const { return _ok; }
    std::size_t at() const { return _at; }
    bool Need(std::size_t bytes) {
        // `_at` never passes `_size`, so the subtraction cannot wrap. A failure sticks, which lets
        // a caller read many fields and test ok() once at the end.
        if (!_ok || _size - _at < bytes) _ok = false;
        return _ok;
    }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Le(4)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Le(2)); }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Le(1)); }
    float F32() {
        const std::uint32_t bits = U32();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    std::string Name() {
        const std::uint16_t length = U16();
        // A length that could not be read arrives as 0, but the earlier failure still makes this
        // return an empty name.
        if (!Need(length)) return {};
        std::string name(reinterpret_cast<const char*>(_data + _at), length);
        _at += length;
        return name;
    }

private:
    std::uint64_t Le(int bytes) {
        // On overrun the position stays put and the field reads as 0.
        if (!Need(static_cast<std::size_t>(bytes))) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t(_data[_at + static_cast<std::size_t>(i)]) << (8 * i);
        _at += static_cast<std::size_t>(bytes);
        return v;
    }
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _at = 0;
    bool _ok = true;
};

}  // namespace

std::uint32_t Fnv1a(const std::uint8_t* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    // Each byte is mixed in before the multiplication, which wraps at 32 bits. Empty input returns
    // the starting value.
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

std::vector<std::uint8_t> EncodeMesh(const MeshData& mesh) {
    Writer w;
    w.Bytes(kMagic, 4);
    w.U32(kMeshFileVersion);
    w.U32(static_cast<std::uint32_t>(mesh.vertices.size()));
    w.U32(static_cast<std::uint32_t>(mesh.indices.size()));
    w.U32(static_cast<std::uint32_t>(mesh.parts.size()));
    w.U32(static_cast<std::uint32_t>(mesh.bones.size()));
    for (const MeshPart& part : mesh.parts) {
        w.Name(part.material);
        w.U32(part.firstIndex);
        w.U32(part.indexCount);
    }
    for (const MeshBone& bone : mesh.bones) {
        w.Name(bone.name);
        w.I32(bone.parent);
        for (float c : bone.joint) w.F32(c);
    }
    for (const Vertex& v : mesh.vertices) {
        for (float c : v.position) w.F32(c);
        for (float c : v.normal) w.F32(c);
        for (float c : v.uv) w.F32(c);
    }
    // Tests the bones, not the weights, because the decoder decides from the bone count whether a
    // weight block follows.
    if (!mesh.bones.empty()) {
        for (const VertexWeights& vw : mesh.weights) {
            w.Bytes(vw.bones.data(), 4);
            for (float c : vw.weights) w.F32(c);
        }
    }
    for (std::uint32_t index : mesh.indices) w.U32(index);
    // The argument is evaluated before U32 appends anything, so the hash covers all earlier bytes
    // and not itself.
    w.U32(Fnv1a(w.out.data(), w.out.size()));
    // `out` is a member, so a plain return would copy the whole buffer.
    return std::move(w.out);
}

std::optional<MeshData> DecodeMesh(const std::vector<std::uint8_t>& bytes, std::string& error) {
    // A header and a hash take at least 28 bytes. Requiring them here keeps the subtractions of 4
    // and of the header size below from wrapping.
    if (bytes.size() < kHeaderSize + 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        error = "not a mesh file";
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - 4;
    Reader hashReader(bytes.data() + body, 4);
    // Comes before the version test, so a damaged version field is reported as damage and not as
    // another version.
    if (hashReader.U32() != Fnv1a(bytes.data(), body)) {
        error = "the file is damaged (its hash does not match)";
        return std::nullopt;
    }
    Reader r(bytes.data(), body);
    // Steps over the magic, which was compared above.
    r.U32();
    if (const std::uint32_t version = r.U32(); version != kMeshFileVersion) {
        error = "version " + std::to_string(version) + " is not " + std::to_string(kMeshFileVersion);
        return std::nullopt;
    }
    // The declarators are evaluated from left to right, so the counts are read in file order.
    const std::uint32_t vertexCount = r.U32(), indexCount = r.U32(), partCount = r.U32(), boneCount = r.U32();
    // The counts must fit the file before anything is allocated from them.
    const std::uint64_t fixed = std::uint64_t(vertexCount) * (32 + (boneCount ? 20 : 0)) +
                                std::uint64_t(indexCount) * 4 + std::uint64_t(partCount) * 10 +
                                std::uint64_t(boneCount) * 18;
    // `fixed` is the least space the records take, with names counted as empty: a vertex 32 bytes,
    // its weights 20, a part 2+4+4 = 10, a bone 2+4+12 = 18. One unskinned triangle with a single
    // part needs 96+12+10 = 118 after the header. The 64-bit terms cannot overflow from 32-bit
    // counts.
    if (fixed > body - kHeaderSize || boneCount > 255) {
        error = "the counts in the header do not fit the file";
        return std::nullopt;
    }
    MeshData mesh;
    mesh.parts.resize(partCount);
    for (MeshPart& part : mesh.parts) {
        part.material = r.Name();
        part.firstIndex = r.U32();
        part.indexCount = r.U32();
    }
    mesh.bones.resize(boneCount);
    for (MeshBone& bone : mesh.bones) {
        bone.name = r.Name();
        bone.parent = static_cast<std::int32_t>(r.U32());
        for (float& c : bone.joint) c = r.F32();
    }
    mesh.vertices.resize(vertexCount);
    for (Vertex& v : mesh.vertices) {
        for (float& c : v.position) c = r.F32();
        for (float& c : v.normal) c = r.F32();
        for (float& c : v.uv) c = r.F32();
    }
    if (boneCount > 0) {
        mesh.weights.resize(vertexCount);
        for (VertexWeights& vw : mesh.weights) {
            for (std::uint8_t& b : vw.bones) b = r.U8();
            for (float& c : vw.weights) c = r.F32();
        }
    }
    mesh.indices.resize(indexCount);
    for (std::uint32_t& index : mesh.indices) index = r.U32();
    // Still needed after the count test, because names take space that test did not include.
    if (!r.ok()) {
        error = "the file is truncated";
        return std::nullopt;
    }
    if (r.at() != body) {
        error = "the file has " + std::to_string(body - r.at()) + " bytes after its indices";
        return std::nullopt;
    }
    // A file can have a matching hash and the right length and still hold bad indices, parts or
    // weights.
    if (std::string fault = CheckMesh(mesh); !fault.empty()) {
        error = "malformed mesh: " + fault;
        return std::nullopt;
    }
    return mesh;
}

std::optional<MeshData> ReadMeshFile(const std::filesystem::path& path, std::string& error) {
    auto bytes = ReadBytes(path, error);
    if (!bytes) return std::nullopt;
    auto mesh = DecodeMesh(*bytes, error);
    // Only decoding errors need the path; ReadBytes has already put it in its own.
    if (!mesh) error = path.string() + ": " + error;
    return mesh;
}

}  // namespace art
