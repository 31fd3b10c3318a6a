/*
 * Runs every texture and model recipe as a numbered job, writes the results as files and then
 * describes them in a manifest. Worker threads take job numbers from a shared counter, and each
 * leaves its outcome in the result slot of that number. Only after the workers have joined does
 * the calling thread read the slots, in job order, to fill the report and the manifest. One failed
 * job stops the run before the manifest is written.
 */
#include "app/artgen/Generator.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "app/art/ArtFiles.h"
#include "app/art/ArtManifest.h"
#include "app/art/MeshFile.h"
#include "app/artgen/Materials.h"
#include "app/artgen/Models.h"
#include "app/artgen/Png.h"
#include "app/artgen/Random.h"
#include "app/artgen/Textures.h"

namespace artgen {

namespace {

using Json = nlohmann::ordered_json;

// The outcome of one job. An empty error means success, so a failure must leave text here.
struct JobResult {
    std::string error;
    Json entry;
    std::uint64_t bytes = 0;
    std::uint64_t triangles = 0;
};

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, JobResult& result) {
    // Empty output counts as a failure and is caught before the disk is touched. On either failure
    // the error is set and the byte count stays as it was, so callers need only return the result.
    if (bytes.empty()) {
        result.error = "nothing to write to " + path.string();
        return false;
    }
    if (!art::WriteBytes(path, bytes, result.error)) return false;
    result.bytes += bytes.size();
    return true;
}

JobResult MakeTexture(const TextureRecipe& recipe, const GenerateDef& def) {
    JobResult result;
    // Seeding by name, not by job number, keeps a texture the same when recipes are added or
    // reordered.
    const TextureImages images = RenderTexture(recipe, Hash(def.seed, NameHash(recipe.name.c_str())));
    const std::string colour = "textures/" + recipe.name + "_colour.png",
                      normal = "textures/" + recipe.name + "_normal.png";
    // The manifest holds these paths relative to the output folder, so the finished folder can be
    // moved.
    if (!Write(def.outDir / colour, EncodePng(images.colour, recipe.size, recipe.size, 3), result)) return result;
    if (!Write(def.outDir / normal, EncodePng(images.normal, recipe.size, recipe.size, 3), result)) return result;
    result.entry = Json{{"colour", colour}, {"normal", normal}, {"size", recipe.size}, {"metres", recipe.metres}};
    return result;
}

JobResult MakeMesh(const ModelRecipe& recipe, const GenerateDef& def) {
    JobResult result;
    const art::MeshData mesh = recipe.build(Hash(def.seed, NameHash(recipe.name.c_str())));
    // Checked before encoding, so a malformed mesh leaves no new file behind.
    if (std::string fault = art::CheckMesh(mesh); !fault.empty()) {
        result.error = "mesh " + recipe.name + " is malformed: " + fault;
        return result;
    }
    const std::string file = "meshes/" + recipe.name + ".mesh";
    if (!Write(def.outDir / file, art::EncodeMesh(mesh), result)) return result;
    // Starting from inverted extremes makes the first vertex set both corners.
    std::array<float, 3> lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const art::Vertex& v : mesh.vertices) {
        for (std::size_t i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], v.position[i]);
            hi[i] = std::max(hi[i], v.position[i]);
        }
    }
    auto rounded = [](std::array<float, 3> v) {
        // Keeps three decimals, so 1.23456 becomes about 1.235.
        for (float& c : v) c = std::round(c * 1000.0f) / 1000.0f;
        return v;
    };
    Json parts = Json::array();
    for (const art::MeshPart& part : mesh.parts) parts.push_back(part.material);
    result.triangles = mesh.triangleCount();
    result.entry = Json{{"file", file},
                        {"category", recipe.category},
                        {"vertices", mesh.vertices.size()},
                        {"triangles", mesh.triangleCount()},
                        {"skinned", mesh.skinned()},
                        {"bounds", Json::array({rounded(lo), rounded(hi)})},
                        {"parts", std::move(parts)}};
    return result;
}

}  // namespace

// On failure ok stays false and the files already written are left in place.
GenerateReport Generate(const GenerateDef& def) {
    GenerateReport report;
    std::error_code code;
    for (const char* sub : {"textures", "meshes"}) std::filesystem::create_directories(def.outDir / sub, code);
    if (code || !std::filesystem::is_directory(def.outDir / "meshes")) {
        report.error =
            "cannot create the output folder " + def.outDir.string() + (code ? ": " + code.message() : std::string());
        return report;
    }
    // A manifest left from an earlier run must not vouch for a set this run may not finish.
    std::filesystem::remove(def.outDir / art::kManifestName, code);

    const std::vector<TextureRecipe> textures = TextureRecipes();
    const std::vector<ModelRecipe> models = ModelRecipes();
    // The slowest jobs (the characters, the large textures) are spread over the threads by taking the
    // jobs in turn from one counter.
    const std::size_t jobs = textures.size() + models.size();
    // Sized before the threads start and not resized after, so each worker can write its own slot
    // without a lock.
    std::vector<JobResult> results(jobs);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each number to one worker only. Textures come first: with 10
        // of them, job 12 is model 2.
        for (std::size_t i = next++; i < jobs; i = next++) {
            // An exception escaping a thread would end the whole program; here it becomes that
            // job's error.
            try {
                results[i] =
                    i < textures.size() ? MakeTexture(textures[i], def) : MakeMesh(models[i - textures.size()], def);
            } catch (const std::exception& e) {
                results[i].error = e.what();
            }
        }
    };
    {
        // hardware_concurrency may return 0, which the clamp raises to 1. A request for 8 threads
        // on a 16-core machine still gives 4.
        const unsigned threads = std::clamp(std::min(def.threads, std::thread::hardware_concurrency()), 1u, 4u);
        std::vector<std::jthread> pool;
        // Counts from 1 because the calling thread works too. Leaving the block destroys the pool,
        // and jthread joins on destruction, so all results are complete before they are read.
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
    }

    Json manifest = Json::object();
    manifest["version"] = art::kManifestVersion;
    manifest["seed"] = def.seed;
    manifest["generator"] = "sniper-artgen";
    Json textureJson = Json::object(), materialJson = Json::object(), meshJson = Json::object();
    // Reading in job order makes the manifest independent of thread timing. The reported error is
    // that of the lowest-numbered failed job, which need not be the first to fail in time.
    for (std::size_t i = 0; i < jobs; ++i) {
        JobResult& r = results[i];
        if (!r.error.empty()) {
            report.error = r.error;
            return report;
        }
        report.bytes += r.bytes;
        if (i < textures.size()) {
            textureJson[textures[i].name] = std::move(r.entry);
            ++report.textures;
        } else {
            meshJson[models[i - textures.size()].name] = std::move(r.entry);
            report.triangles += r.triangles;
            ++report.meshes;
        }
    }
    for (const MaterialDef& m : Materials()) materialJson[m.name] = Json{{"texture", m.texture}, {"tint", m.tint}};
    manifest["textures"] = std::move(textureJson);
    manifest["materials"] = std::move(materialJson);
    manifest["meshes"] = std::move(meshJson);
    const std::string text = manifest.dump(1) + "\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (!art::WriteBytes(def.outDir / art::kManifestName, bytes, report.error)) return report;
    report.bytes += bytes.size();
    // Set only once the manifest itself is on disk.
    report.ok = true;
    return report;
}

}  // namespace artgen
