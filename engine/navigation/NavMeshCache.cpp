// The on-disk form of a baked navigation mesh: a fixed header (format versions, the bake key, the mesh
// parameters, a checksum of everything after the header) followed by the Detour data of each tile. A file that
// fails any check is reported and ignored, so the caller bakes again and overwrites it; Detour never sees bytes
// that were not written by SaveNavMeshCache for the same key.

#include "engine/log/Log.h"
#include "engine/navigation/NavHash.h"
#include "engine/navigation/NavMeshImpl.h"
#include "engine/navigation/NavText.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// Compared as a native 32-bit integer, so a file written on a machine of the other byte order
// fails this check too.
constexpr std::uint32_t kCacheMagic = 0x4E41564Du;  // "NAVM"
// Load tests it for equality. It has to be raised whenever the header or the payload layout
// changes, because a reordered field can pass the other checks.
constexpr std::uint32_t kCacheVersion = 1;

// Written and read as raw memory, so the order and width of the fields are the file format itself.
// The defaults fill in the magic and both versions, which leaves Save only the values that depend
// on the mesh.
struct CacheHeader {
    std::uint32_t magic = kCacheMagic;
    std::uint32_t version = kCacheVersion;
    std::uint32_t detourVersion = DT_NAVMESH_VERSION;
    std::uint32_t tileCount = 0;
    std::uint64_t key = 0;
    std::uint64_t payloadSize = 0;
    std::uint64_t payloadHash = 0;
    float origin[3] = {0, 0, 0};
    float tileWidth = 0;
    float tileHeight = 0;
    std::int32_t maxTiles = 0;
    std::int32_t maxPolys = 0;
    std::uint32_t reserved = 0;  // keeps the struct free of padding bytes
};
// Four 32-bit fields (16 bytes), three 64-bit ones (24), five floats (20) and three 32-bit fields
// (12) make 72, a multiple of 8. Padding would put bytes of no defined value into the file.
static_assert(sizeof(CacheHeader) == 72, "the cache header must have no padding");

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::uint64_t HashBytes(const unsigned char* data, std::size_t size) {
    NavHash hash;
    hash.Add(data, size);
    return hash.Value();
}

// Logs and returns null in one expression, so each check in Load can leave at once; the file
// handle and a half-filled mesh are released by their owning pointers.
DetourMeshPtr Reject(const std::string& path, const char* reason) {
    Log::Warning(NavText("NavMesh cache: %s %s; baking again.", path.c_str(), reason));
    return nullptr;
}

}  // namespace

// The key is padded to 16 hex digits: 0x1a2b gives navmesh-0000000000001a2b.bin. The cast is there
// because %llx expects unsigned long long, which std::uint64_t is not on every platform.
std::string NavMeshCachePath(const std::string& folder, std::uint64_t key) {
    std::filesystem::path path(folder);
    path /= NavText("navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return path.string();
}

DetourMeshPtr LoadNavMeshCache(const std::string& path, std::uint64_t key) {
    // Has to come before the first Detour call, since init and addTile can raise assertions.
    InstallNavigationAssertHandlers();
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return nullptr;  // a plain miss
    std::error_code error;
    // The real size on disk, against which the header's own claim is tested below. The error_code
    // overload reports a failure instead of throwing.
    const auto fileSize = std::filesystem::file_size(path, error);
    if (error) return Reject(path, "cannot be sized");

    CacheHeader header;
    // Passing this also guarantees that fileSize - sizeof(header) further down cannot wrap below
    // zero.
    if (fileSize < sizeof(header) || std::fread(&header, sizeof(header), 1, file.get()) != 1) {
        return Reject(path, "is too short to be a navigation cache");
    }
    if (header.magic != kCacheMagic) return Reject(path, "is not a navigation cache file");
    if (header.version != kCacheVersion || header.detourVersion != DT_NAVMESH_VERSION) {
        return Reject(path, "was written by another version");
    }
    // The key is in the file name as well, but a renamed or copied file is only caught by the one
    // stored inside.
    if (header.key != key) return Reject(path, "was baked from other geometry or settings");
    // A file of 1072 bytes must announce exactly 1000. This runs before the buffer is sized from
    // payloadSize, so a corrupt header cannot ask for more memory than the file has bytes.
    if (header.payloadSize != fileSize - sizeof(header)) return Reject(path, "is damaged (wrong size)");

    std::vector<unsigned char> payload(static_cast<std::size_t>(header.payloadSize));
    // Read as one element, so the result is 1 only when all bytes arrived. An empty payload is
    // skipped because fread returns 0 for a size of zero.
    if (!payload.empty() && std::fread(payload.data(), payload.size(), 1, file.get()) != 1) {
        return Reject(path, "cannot be read");
    }
    file.reset();
    if (HashBytes(payload.data(), payload.size()) != header.payloadHash) {
        return Reject(path, "is damaged (checksum)");
    }
    // The sign of maxTiles is tested before the cast: -1 would become 4294967295 and let any tile
    // count pass.
    if (header.tileCount == 0 || header.maxTiles <= 0 || header.maxPolys <= 0 ||
        header.tileCount > static_cast<std::uint32_t>(header.maxTiles)) {
        return Reject(path, "is damaged (tile counts)");
    }

    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    std::memcpy(params.orig, header.origin, sizeof(params.orig));
    params.tileWidth = header.tileWidth;
    params.tileHeight = header.tileHeight;
    params.maxTiles = header.maxTiles;
    params.maxPolys = header.maxPolys;
    DetourMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) return Reject(path, "holds unusable mesh parameters");

    std::size_t offset = 0;
    for (std::uint32_t i = 0; i < header.tileCount; ++i) {
        std::int32_t size = 0;
        // offset never passes payload.size(), so the remainder cannot wrap; comparing remainders
        // also avoids an overflowing offset + size.
        if (payload.size() - offset < sizeof(size)) return Reject(path, "is damaged (truncated tile)");
        // Copied rather than read through a pointer, because the tiles before it may leave the
        // size at an unaligned address.
        std::memcpy(&size, payload.data() + offset, sizeof(size));
        offset += sizeof(size);
        // Compared as signed first, so a negative size is refused before it is cast to size_t.
        if (size < static_cast<std::int32_t>(sizeof(dtMeshHeader)) ||
            static_cast<std::size_t>(size) > payload.size() - offset) {
            return Reject(path, "is damaged (tile size)");
        }
        // DT_TILE_FREE_DATA makes the mesh release this block with dtFree, so it has to come from
        // dtAlloc. The mesh needs its own copy because payload ends with this function.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
        if (!data) return Reject(path, "needs more memory than is available");
        std::memcpy(data, payload.data() + offset, static_cast<std::size_t>(size));
        offset += static_cast<std::size_t>(size);
        // The mesh owns the block only once addTile succeeds; after a failure it is still ours to
        // free. Tiles added earlier go with the mesh.
        if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return Reject(path, "holds a tile the navigation mesh refuses");
        }
    }
    if (offset != payload.size()) return Reject(path, "is damaged (trailing bytes)");
    return mesh;
}

// Packs the filled tiles into one buffer, each as a 32-bit size followed by its raw data, the
// layout Load walks. The header precedes the payload in the file but needs its size and hash, so
// the payload is complete in memory before anything is written.
bool SaveNavMeshCache(const std::string& path, std::uint64_t key, const dtNavMesh& mesh) {
    CacheHeader header;
    header.key = key;
    const dtNavMeshParams* params = mesh.getParams();
    std::memcpy(header.origin, params->orig, sizeof(header.origin));
    header.tileWidth = params->tileWidth;
    header.tileHeight = params->tileHeight;
    header.maxTiles = params->maxTiles;
    header.maxPolys = params->maxPolys;

    std::vector<unsigned char> payload;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // getMaxTiles counts slots, not tiles. Empty slots are passed over, so with 64 slots and
        // 40 tiles tileCount ends at 40, the number of records Load will expect.
        if (!tile || !tile->header || !tile->data || tile->dataSize <= 0) continue;
        const std::int32_t size = tile->dataSize;
        const std::size_t at = payload.size();
        payload.resize(at + sizeof(size) + static_cast<std::size_t>(size));
        std::memcpy(payload.data() + at, &size, sizeof(size));
        std::memcpy(payload.data() + at + sizeof(size), tile->data, static_cast<std::size_t>(size));
        ++header.tileCount;
    }
    header.payloadSize = payload.size();
    header.payloadHash = HashBytes(payload.data(), payload.size());

    std::error_code error;
    const std::filesystem::path target(path);
    // A bare file name has no parent, and creating an empty path would be an error. An existing
    // folder is not one.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    if (error) {
        Log::Warning(NavText("NavMesh cache: cannot create the folder of %s (%s); the mesh is not cached.",
                             path.c_str(), error.message().c_str()));
        return false;
    }
    // Written aside and renamed into place, so a reader never sees half a file.
    const std::string temporary = path + ".tmp";
    {
        // The enclosing scope closes the file before the rename, which Windows refuses for an open
        // file.
        FilePtr file(std::fopen(temporary.c_str(), "wb"));
        bool ok = file != nullptr;
        ok = ok && std::fwrite(&header, sizeof(header), 1, file.get()) == 1;
        ok = ok && (payload.empty() || std::fwrite(payload.data(), payload.size(), 1, file.get()) == 1);
        // Pushes out what stdio still buffers, so that a full disk shows up here, before the old
        // cache file is replaced.
        ok = ok && std::fflush(file.get()) == 0;
        if (!ok) {
            file.reset();
            std::filesystem::remove(temporary, error);
            Log::Warning(NavText("NavMesh cache: cannot write %s; the mesh is not cached.", path.c_str()));
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        Log::Warning(NavText("NavMesh cache: cannot move %s into place; the mesh is not cached.", path.c_str()));
        return false;
    }
    return true;
}

}  // namespace engine
