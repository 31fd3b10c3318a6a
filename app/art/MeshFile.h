#pragma once
// The game's own mesh file (".mesh"), written by sniper-artgen and read by the desktop. Little-endian,
// packed, no padding:
//
//   offset  type          field
//   0       char[4]       magic "SNMS"
//   4       u32           version (1)
//   8       u32           vertexCount V
//   12      u32           indexCount I (a multiple of 3)
//   16      u32           partCount P
//   20      u32           boneCount B (0: not skinned)
//   24      P x part      u16 nameLength, name bytes (UTF-8), u32 firstIndex, u32 indexCount
//           B x bone      u16 nameLength, name bytes, i32 parent (-1 root), f32[3] joint
//           V x vertex    f32[3] position, f32[3] normal, f32[2] uv
//           V x weights   (only when B > 0) u8[4] bone indices, f32[4] weights
//           I x u32       indices
//           u32           FNV-1a hash of every byte before it
//
// The reader refuses a file that is short, long, of another version, fails its hash or is malformed
// (CheckMesh), with a message naming the file and the fault.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/art/MeshData.h"

namespace art {

inline constexpr std::uint32_t kMeshFileVersion = 1;

// The file's bytes for `mesh` (which should pass CheckMesh).
std::vector<std::uint8_t> EncodeMesh(const MeshData& mesh);

// The mesh in `bytes`; nothing, with `error` set, when they are not a sound mesh file.
std::optional<MeshData> DecodeMesh(const std::vector<std::uint8_t>& bytes, std::string& error);

// Reads and decodes a mesh file; errors name the path.
std::optional<MeshData> ReadMeshFile(const std::filesystem::path& path, std::string& error);

// 32-bit FNV-1a over `size` bytes.
std::uint32_t Fnv1a(const std::uint8_t* data, std::size_t size);

}  // namespace art
