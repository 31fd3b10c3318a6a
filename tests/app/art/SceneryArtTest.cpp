// Scenery that draws a generated model names one the art has, with the bounds the manifest lists: the prop's
// box is both what the model is stretched over and the collider the headless game uses, so bounds that drift
// from the art would stretch the model away from where bullets and enemies meet it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/art/ArtManifest.h"

namespace {

namespace fs = std::filesystem;

TEST(SceneryArt, EveryModelOfTheMapsAndLayoutsIsInTheArtWithItsBounds) {
    std::string error;
    const auto manifest = art::ReadManifest(SNIPER_ART_DIR, error);
    ASSERT_TRUE(manifest) << error;
    const fs::path assets = fs::path(SNIPER_SOURCE_DIR) / "assets";
    int models = 0;
    for (const char* folder : {"levels/maps", "levels/layouts", "environment"}) {
        for (const auto& entry : fs::directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream file(entry.path());
            const nlohmann::json data = nlohmann::json::parse(file, nullptr, true, true);
            const std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
                if (node.is_array()) {
                    for (const auto& item : node) visit(item);
                    return;
                }
                if (!node.is_object()) return;
                for (const auto& [key, value] : node.items()) visit(value);
                if (!node.contains("mesh")) return;
                ++models;
                const std::string name = node["mesh"].get<std::string>();
                SCOPED_TRACE(entry.path().filename().string() + ": " + node.value("name", std::string("?")));
                const auto found = manifest->meshes.find(name);
                ASSERT_NE(found, manifest->meshes.end()) << "no generated mesh " << name;
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_NEAR(node["meshMin"][axis].get<float>(), found->second.bounds[0][axis], 0.01f) << name;
                    EXPECT_NEAR(node["meshMax"][axis].get<float>(), found->second.bounds[1][axis], 0.01f) << name;
                }
            };
            visit(data);
        }
    }
    EXPECT_GT(models, 0);
}

}  // namespace
