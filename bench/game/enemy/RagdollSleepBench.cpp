// What dead bodies cost the physics step once they lie still: one fixed step with 0 and with 50 ragdolls of the
// game's enemy template asleep on the floor (11 bodies and 10 joints each; the fade that would put them away is
// taken off, so they stay). The label gives how many bodies Bullet holds asleep; the two figures should be close.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/enemies/EnemyContent.h"
#include "content/enemies/EnemyTemplates.h"
#include "engine/assets/Assets.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/damage/EnemyBodyFader.h"
#include "game/enemy/damage/TacEnemyHealth.h"

namespace {

using engine::GameObject;
using engine::GameObjectDef;
using engine::Vector3;

class RagdollWorld {
public:
    explicit RagdollWorld(int count) {
        engine::Log::SetStderrEnabled(false);
        _engine = std::make_unique<engine::Engine>();
        engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
        physics = &_engine->AddSubsystem<engine::PhysicsWorld>();
        auto& navigation = _engine->AddSubsystem<engine::NavigationSystem>();
        content::RegisterEnemyContent();
        GameObject& floor = GameObject::Create(GameObjectDef{.name = "Floor", .localPosition = {0, -0.5f, 0}});
        floor.AddComponent<engine::NavMeshSource>().size = {80, 1, 80};
        floor.AddComponent<engine::BoxCollider>().SetSize({80, 1, 80});
        navigation.BakeLoadedScenes();
        std::vector<game::TacEnemyHealth*> healths;
        for (int i = 0; i < count; ++i) {
            const Vector3 spot{static_cast<float>(i % 10) * 4.0f - 18.0f, 0.0f, static_cast<float>(i / 10) * 4.0f};
            GameObject* root = engine::Instantiate(std::string(content::kEnemyTemplates[0].templateName), spot,
                                                   engine::Quaternion::Identity());
            if (root == nullptr) continue;
            for (auto* fader : root->GetComponentsInChildren<game::EnemyBodyFader>(true))
                engine::DestroyImmediate(fader);
            if (auto* health = root->GetComponent<game::TacEnemyHealth>()) healths.push_back(health);
            for (engine::Rigidbody* body : root->GetComponentsInChildren<engine::Rigidbody>(true))
                bodies.emplace_back(body);
        }
        _engine->Step();
        for (game::TacEnemyHealth* health : healths) {
            health->ApplyDamage(10000.0f, game::EnemyBodyPart::Chest,
                                health->transform().position() + Vector3{0, 1.3f, 0}, Vector3::Forward(), 50.0f, {},
                                false);
        }
        // Falling, settling and Bullet's two seconds of stillness before it puts a body to sleep.
        _engine->Step(8 * 60);
    }
    ~RagdollWorld() {
        _engine.reset();
        engine::Log::SetStderrEnabled(true);
    }
    int Asleep() const {
        int asleep = 0;
        for (const engine::Ref<engine::Rigidbody>& body : bodies) asleep += body && body->IsSleeping() ? 1 : 0;
        return asleep;
    }

    engine::PhysicsWorld* physics = nullptr;
    std::vector<engine::Ref<engine::Rigidbody>> bodies;

private:
    std::unique_ptr<engine::Engine> _engine;
};

void BM_SleepingRagdollsStep(benchmark::State& state) {
    RagdollWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.physics->OnFixedStep(0.02f);
    state.counters["bodies"] = static_cast<double>(world.physics->bodyCount());
    state.counters["asleep"] = world.Asleep();
}
BENCHMARK(BM_SleepingRagdollsStep)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
