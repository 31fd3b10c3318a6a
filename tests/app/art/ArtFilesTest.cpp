// The art loader against bad files (every fault is refused with the file named, and the library stays
// usable for the rest), and the generator as a program: the same seed gives the same bytes, another seed
// other art, bad arguments a usage error.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/art/ArtFiles.h"
#include "app/art/ArtLibrary.h"
#include "app/art/MeshFile.h"
#include "app/art/TextureImage.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder of its own, wiped before and after it. Tests copy the build's
// art there, damage the copy or run the generator into it, and so never write to the build's own
// folder.
class ArtFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs going on at once apart, and the test name keeps apart the
        // tests of one process.
        _dir = fs::temp_directory_path() / ("sniper-art-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder under the same name, since
        // process ids come round again.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // A failed read marks the test failed and yields an empty vector, so the caller carries on.
    // ASSERT_TRUE can't be used here because it needs a function returning void.
    static std::vector<std::uint8_t> Bytes(const fs::path& path) {
        std::string error;
        auto bytes = art::ReadBytes(path, error);
        EXPECT_TRUE(bytes) << error;
        return bytes ? *bytes : std::vector<std::uint8_t>{};
    }
    // The assertion leaves only Put, not the test that called it: after a failed write the test
    // runs on, already marked failed.
    void Put(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        std::string error;
        ASSERT_TRUE(art::WriteBytes(path, bytes, error)) << error;
    }
    void PutText(const fs::path& path, const std::string& text) {
        Put(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    // A copy of the build's art folder to damage.
    void CopyBuiltArt() { fs::copy(SNIPER_ART_DIR, _dir / "art", fs::copy_options::recursive); }

    // Runs the generator; its exit status.
    static int Generate(const std::string& arguments) {
        // The generator's output is thrown away, so tests can judge a run only by its exit status
        // and the files it leaves.
        const std::string command = std::string(SNIPER_BIN_DIR) + "/sniper-artgen " + arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // A command that did not exit normally gives -1, which matches none of the statuses the
        // tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path _dir;
};

// The smallest sound mesh: unit normals, indices within the three vertices, one part covering all
// three indices, no bones. Tests change one thing in it, so that change is the only fault to be
// found.
art::MeshData Triangle() {
    art::MeshData mesh;
    mesh.vertices = {art::Vertex{{0, 0, 0}, {0, 0, 1}, {0, 0}}, art::Vertex{{1, 0, 0}, {0, 0, 1}, {1, 0}},
                     art::Vertex{{0, 1, 0}, {0, 0, 1}, {0, 1}}};
    mesh.indices = {0, 1, 2};
    mesh.parts = {{"crate_wood", 0, 3}};
    return mesh;
}

// Re-signs damaged bytes, so the fault under test is found by the checks past the hash.
std::vector<std::uint8_t> Resigned(std::vector<std::uint8_t> bytes) {
    // The last four bytes hold the hash of all bytes before them, lowest byte first: 0x11223344 is
    // stored as 44 33 22 11. The input must have at least four bytes, or the subtraction wraps
    // round.
    const std::uint32_t hash = art::Fnv1a(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(hash >> (8 * i));
    return bytes;
}

TEST(MeshFile, RoundTripsASkinnedMeshExactly) {
    art::MeshData mesh = Triangle();
    mesh.bones = {{"Hips", -1, {0, 0.95f, 0}}, {"Chest", 0, {0, 1.06f, 0}}};
    // The weights sum to 1, as the decoder demands, and 0.75 and 0.25 are exact in binary, so the
    // comparison with 0.25f below needs no tolerance.
    mesh.weights.assign(3, art::VertexWeights{{1, 0, 0, 0}, {0.75f, 0.25f, 0, 0}});
    std::string error;
    auto back = art::DecodeMesh(art::EncodeMesh(mesh), error);
    ASSERT_TRUE(back) << error;
    // Comparing the two encodings covers everything the format stores in one step. The checks
    // after it look at decoded values directly.
    EXPECT_EQ(art::EncodeMesh(*back), art::EncodeMesh(mesh));
    EXPECT_EQ(back->bones[1].name, "Chest");
    EXPECT_EQ(back->weights[2].weights[1], 0.25f);
}

// Each case must fail with its own reason in the message, so a file refused by the wrong check
// fails the test too. The cases built from a bad mesh rely on EncodeMesh writing it without
// complaint.
TEST(MeshFile, RefusesEveryKindOfDamageWithItsReason) {
    const std::vector<std::uint8_t> good = art::EncodeMesh(Triangle());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "not a mesh file"});
    // The hash is right and the version after the signature is 1, which leaves the signature as
    // the thing to refuse.
    cases.push_back({"another format",
                     Resigned(std::vector<std::uint8_t>{'P', 'N', 'G', 0, 1, 0, 0, 0, 3, 0, 0, 0, 3, 0,
                                                        0,   0,   1,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                     "not a mesh file"});
    std::vector<std::uint8_t> flipped = good;
    // Not signed again, unlike the cases below, because here the hash check itself has to notice
    // the change.
    flipped[40] ^= 0x10;
    cases.push_back({"a flipped bit", flipped, "hash"});
    // Nine bytes go, the old hash among them, and Resigned then overwrites the last four that
    // remain. The content ends up nine bytes short under a valid hash.
    cases.push_back({"cut short", Resigned(std::vector<std::uint8_t>(good.begin(), good.end() - 9)), "truncated"});
    std::vector<std::uint8_t> longer = good;
    // The zeros go in before the hash, so the last four bytes are still the ones Resigned
    // replaces.
    longer.insert(longer.end() - 4, {0, 0, 0, 0});
    cases.push_back({"extra bytes", Resigned(longer), "after its indices"});
    std::vector<std::uint8_t> version = good;
    version[4] = 9;
    cases.push_back({"another version", Resigned(version), "version 9"});
    std::vector<std::uint8_t> huge = good;
    // The first count becomes 4294967295, which the decoder has to weigh against the bytes really
    // there.
    huge[8] = huge[9] = huge[10] = huge[11] = 0xff;
    cases.push_back({"counts past the file", Resigned(huge), "do not fit"});
    art::MeshData badIndex = Triangle();
    badIndex.indices[2] = 7;
    cases.push_back({"an index out of range", art::EncodeMesh(badIndex), "names vertex 7"});
    art::MeshData badNormal = Triangle();
    badNormal.vertices[1].normal = {0, 0, 2};
    cases.push_back({"a normal of length 2", art::EncodeMesh(badNormal), "unit length"});
    art::MeshData badWeights = Triangle();
    badWeights.bones = {{"Hips", -1, {0, 0, 0}}};
    badWeights.weights.assign(3, art::VertexWeights{{0, 0, 0, 0}, {0.5f, 0.2f, 0, 0}});
    cases.push_back({"weights summing to 0.7", art::EncodeMesh(badWeights), "sum to 1"});
    // These weights do sum to 1, so the sum check passes and the fault left is bone 3 in a mesh
    // whose only bone is 0.
    badWeights.weights.assign(3, art::VertexWeights{{0, 3, 0, 0}, {0.5f, 0.5f, 0, 0}});
    cases.push_back({"a weight on a missing bone", art::EncodeMesh(badWeights), "bone that does not exist"});
    art::MeshData badPart = Triangle();
    // The part claims six indices where the mesh has three.
    badPart.parts[0].indexCount = 6;
    cases.push_back({"a part past the indices", art::EncodeMesh(badPart), "parts"});
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(art::DecodeMesh(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(ArtFolder, TexturesOfTheWrongShapeOrDamagedAreRefusedWithTheirPath) {
    CopyBuiltArt();
    const fs::path png = _dir / "art" / "textures" / "brick_colour.png";
    std::vector<std::uint8_t> bytes = Bytes(png);
    // The first third keeps the real start of the PNG, so the file looks right until its data runs
    // out.
    Put(_dir / "cut.png",
        std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 3)));
    PutText(_dir / "text.png", "not an image at all");
    std::string error;
    // Nothing writes missing.png: it stands for a file that isn't there, and the error must name
    // it as well.
    for (const char* name : {"cut.png", "text.png", "missing.png"}) {
        EXPECT_FALSE(art::LoadTexture(_dir / name, art::TextureUsage::Colour, error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    // 3 x 4 pixels of four bytes are exactly 48, so the width of 3 is the only fault.
    EXPECT_FALSE(art::BuildMips(art::MipLevel{3, 4, std::vector<std::uint8_t>(48)}, art::TextureUsage::Colour, error));
    EXPECT_NE(error.find("power of two"), std::string::npos) << error;
    // The sizes are powers of two here, but 4 x 4 pixels need 64 bytes and only 10 are given.
    EXPECT_FALSE(art::BuildMips(art::MipLevel{4, 4, std::vector<std::uint8_t>(10)}, art::TextureUsage::Colour, error));
    // A flat grey keeps its level down the mips (colour is averaged in linear light, then back to sRGB).
    auto grey =
        art::BuildMips(art::MipLevel{8, 8, std::vector<std::uint8_t>(256, 120)}, art::TextureUsage::Colour, error);
    ASSERT_TRUE(grey) << error;
    // Halving 8 down to 1 gives the levels 8, 4, 2 and 1.
    EXPECT_EQ(grey->levels.size(), 4u);
    EXPECT_EQ(grey->levels.back().rgba[0], 120);
}

TEST_F(ArtFolder, ABadManifestIsRefusedAndABadFileSparesTheRestOfTheLibrary) {
    CopyBuiltArt();
    const fs::path folder = _dir / "art";
    std::string error;
    {
        // The untouched copy has to open first, which shows that the refusals further down come
        // from the damage.
        auto library = art::ArtLibrary::Open(folder, error);
        ASSERT_TRUE(library) << error;
    }
    // A damaged mesh and a damaged texture: each refused by name, everything else still loads.
    std::vector<std::uint8_t> crate = Bytes(folder / "meshes" / "prop_crate.mesh");
    crate[crate.size() / 2] ^= 0xff;
    Put(folder / "meshes" / "prop_crate.mesh", crate);
    PutText(folder / "textures" / "sand_normal.png", "\x89PNG but not really");
    // Opening still succeeds with two bad files in the folder. Their faults come out only when
    // Mesh or Texture asks for them.
    auto library = art::ArtLibrary::Open(folder, error);
    ASSERT_TRUE(library) << error;
    EXPECT_EQ(library->Mesh("prop_crate", error), nullptr);
    EXPECT_NE(error.find("prop_crate.mesh"), std::string::npos) << error;
    // Only the normal map is damaged, yet the whole texture is refused: a colour map is not handed
    // out without its normals.
    EXPECT_EQ(library->Texture("sand", error), nullptr);
    EXPECT_NE(error.find("sand_normal.png"), std::string::npos) << error;
    EXPECT_EQ(library->Mesh("no_such_mesh", error), nullptr);
    EXPECT_NE(error.find("no mesh named no_such_mesh"), std::string::npos);
    EXPECT_NE(library->Mesh("prop_barrel_blue", error), nullptr) << error;
    EXPECT_NE(library->Texture("brick", error), nullptr) << error;

    const std::string manifest = [&] {
        std::ifstream in(folder / "art.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Each case starts again from the undamaged text, so faults don't pile up. Only the first
    // match is replaced, and a pattern that is not found fails the test instead of quietly leaving
    // the manifest sound.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = manifest;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::pair<std::string, std::string> cases[] = {
        {manifest.substr(0, manifest.size() / 2), "not valid JSON"},
        {replaced("\"version\": 1", "\"version\": 2"), "version is not 1"},
        {replaced("\"texture\": \"brick\"", "\"texture\": \"marble\""), "unknown texture marble"},
        {replaced("\"textures/brick_colour.png\"", "\"../../etc/passwd\""), "not inside the folder"},
        {replaced("\"crate_wood\"", "\"crate_gold\""), "unknown material"},
        {replaced("\"seed\": 1", "\"seed\": -1"), "seed"},
    };
    for (const auto& [text, reason] : cases) {
        PutText(folder / "art.json", text);
        EXPECT_FALSE(art::ArtLibrary::Open(folder, error)) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        EXPECT_NE(error.find("art.json"), std::string::npos) << error;
    }
    fs::remove(folder / "art.json");
    EXPECT_FALSE(art::ArtLibrary::Open(folder, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST_F(ArtFolder, TheSameSeedGivesTheBuildsBytesAndAnotherSeedOtherArt) {
    // No seed is passed, so this relies on the generator's default being the seed the build used.
    ASSERT_EQ(Generate("--out " + (_dir / "same").string() + " --threads 3"), 0);
    std::map<std::string, std::vector<std::uint8_t>> built;
    for (const auto& entry : fs::recursive_directory_iterator(SNIPER_ART_DIR)) {
        if (entry.is_regular_file()) built[fs::relative(entry.path(), SNIPER_ART_DIR).string()] = Bytes(entry.path());
    }
    std::size_t compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(_dir / "same")) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), _dir / "same").string();
        // This must come before built[name], which would add an empty entry for an unknown name
        // and so upset the final count.
        ASSERT_TRUE(built.contains(name)) << name << " is not in the build's folder";
        EXPECT_TRUE(Bytes(entry.path()) == built[name]) << name << " differs";
        ++compared;
    }
    // The loop sees only the new files. As each of them was found in the build's folder, equal
    // counts mean that none is missing.
    EXPECT_EQ(compared, built.size());

    ASSERT_EQ(Generate("--out " + (_dir / "other").string() + " --seed 7 --quiet"), 0);
    EXPECT_FALSE(Bytes(_dir / "other" / "textures" / "rock_colour.png") == built["textures/rock_colour.png"]);
    EXPECT_FALSE(Bytes(_dir / "other" / "meshes" / "prop_rock_large.mesh") == built["meshes/prop_rock_large.mesh"]);
}

TEST_F(ArtFolder, BadArgumentsAreAUsageError) {
    // In turn: no arguments, an option without its value, a seed that is not a number, a refused
    // thread count, and a lone --colour.
    for (const std::string& arguments : {std::string(), std::string("--out"), "--out " + _dir.string() + " --seed x",
                                         "--out " + _dir.string() + " --threads 9", std::string("--colour")})
        EXPECT_EQ(Generate(arguments), 2) << arguments;
    PutText(_dir / "file", "a file where the folder should be");
    // The arguments are well formed this time and the run itself fails, which has status 1 to tell
    // it from a usage error's 2.
    EXPECT_EQ(Generate("--out " + (_dir / "file").string()), 1);
}

}  // namespace
