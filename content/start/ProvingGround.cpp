#include "content/start/ProvingGround.h"

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "game/state/DataSaver.h"
#include "game/state/EconomyService.h"

namespace content {

namespace {

using engine::Vector3;

// Reports what the preference store holds for the player.
class ProgressReport final : public engine::Behaviour {
public:
    ProgressReport() : Behaviour(engine::FrameHooks::None) {}

protected:
    void Start() override {
        engine::Log::Info(engine::Format("ProgressReport: mission {0}, level {1}, global level {2}",
                                         game::DataSaver::CurrentMission(), game::DataSaver::CurrentMissionLevel(),
                                         game::DataSaver::GlobalLevels()));
        engine::Log::Info(engine::Format("ProgressReport: cash {0}, gold {1}, rifle {2}", game::EconomyService::Cash(),
                                         game::EconomyService::Gold(), game::DataSaver::GetSelectedWeapon()));
    }
};

// Walks its object along a fixed route at walking speed, on game time.
class PatrolWalker final : public engine::Behaviour {
public:
    PatrolWalker() : Behaviour(engine::FrameHooks::Update) {}

protected:
    void Update() override {
        Vector3 position = transform().position();
        Vector3 target = kRoute[_next];
        transform().SetPosition(Vector3::MoveTowards(position, target, kSpeed * engine::Time::deltaTime()));
        if (Vector3::Distance(transform().position(), target) < 0.001f) {
            engine::Log::Info(engine::Format("PatrolWalker: reached point {0} at {1:0.0} s", _next,
                                             engine::Time::time()));
            _next = (_next + 1) % kRoute.size();
        }
    }

private:
    static constexpr float kSpeed = 1.4f;  // m/s, an easy walk
    static constexpr std::array<Vector3, 3> kRoute = {Vector3{4, 0, 20}, Vector3{4, 0, 26}, Vector3{-2, 0, 26}};
    std::size_t _next = 0;
};

void BuildProvingGround(engine::Scene&) {
    engine::GameObject& report = engine::GameObject::Create("Progress Report");
    report.AddComponent<ProgressReport>();

    engine::GameObject& target = engine::GameObject::Create("Patrol Target");
    target.transform().SetPosition(Vector3{-2, 0, 20});
    target.AddComponent<PatrolWalker>();
}

}  // namespace

void RegisterProvingGround() {
    engine::SceneManager::RegisterScene(std::string(kProvingGroundScene), BuildProvingGround);
}

}  // namespace content
