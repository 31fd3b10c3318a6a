/*
 * Builds and drives the small scene that the rifle tests share. The constructor starts an engine,
 * registers the content templates, builds the level core around a main camera and steps one frame;
 * SpawnRifle then instantiates an inactive rifle, connects it to that scene, activates it and
 * steps another. The pointer helpers queue an input event and step the frame that handles it, so
 * their effects can be checked as soon as they return. Targets and obstacles are placed at the
 * rifle's own height, in front of it along +Z. The destructor takes the engine down before the
 * fixture's other members go.
 */
#include "game/rifle/RifleFixture.h"

#include <cmath>

#include "content/bullets/BulletContent.h"
#include "content/impacts/ImpactContent.h"
#include "content/level/LevelKit.h"
#include "content/rifles/RifleContent.h"
#include "engine/animation/AnimationSubsystem.h"
#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "game/ballistics/PooledBullet.h"
#include "game/ballistics/Pooler.h"
#include "game/ballistics/StandInEnemyHitZone.h"
#include "game/context/SniperLevelConfig.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/GameplayHandler.h"
#include "game/rifle/RecoilSpring.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperController.h"
#include "game/rifle/SniperFireController.h"
#include "game/rifle/SniperTouchInput.h"
#include "game/rifle/WeaponAimController.h"

namespace game::rifle_test {

namespace {

using engine::GameObject;
using engine::Vector3;

GameObject& Place(const std::string& name, Vector3 position, int layer, engine::Transform* parent = nullptr,
                  bool active = true) {
    engine::GameObjectDef def;
    def.name = name;
    def.localPosition = position;
    def.layer = layer;
    def.parent = parent;
    def.active = active;
    return GameObject::Create(def);
}

// A bullet that carries the spy camera, on the real bullet's masks.
void RegisterSpyCameraBullet() {
    // The bullet is found by name, so it must be registered before the pool entry that refers to
    // it is used. It takes its masks from the bullet content, so it meets the same layers as the
    // real bullet and differs in its camera.
    engine::Templates::Register(engine::Template{
        .name = std::string(kSpyCameraBullet),
        .rootActive = true,
        .build =
            [](GameObject& root) {
                auto& bullet = root.AddComponent<PooledBullet>();
                bullet.enemyMask = content::BulletEnemyMask();
                bullet.environmentMask = content::BulletEnvironmentMask();
                bullet.raycastMask = content::BulletRaycastMask();
                bullet.cinematicBulletCams = root.AddComponent<SpyBulletCamera>();
            },
    });
}

}  // namespace

RifleFixture::RifleFixture(engine::EngineSettings settings) {
    // Tests provoke warnings on purpose and count them through the log member. That member is
    // constructed before this body runs, so it is in place for the setup as well.
    engine::Log::SetStderrEnabled(false);
    engine = std::make_unique<engine::Engine>(settings);
    engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
    // The subsystems are added before any object exists, since the camera, the HUD and the
    // colliders created later rely on them.
    engine->AddSubsystem<engine::PhysicsWorld>();
    engine->AddSubsystem<engine::AnimationSubsystem>();
    engine->AddSubsystem<engine::UiSystem>();
    engine->AddSubsystem<engine::EventSystem>();
    engine->AddSubsystem<engine::CameraSubsystem>();
    engine->AddSubsystem<engine::RenderSubsystem>();
    content::RegisterBulletContent();
    content::RegisterImpactContent();
    content::RegisterRifleContent();
    RegisterSpyCameraBullet();

    levelConfig = std::make_shared<SniperLevelConfig>();

    // The camera comes first because BuildLevelCore is given a pointer to it.
    GameObject& cameraObject = Place("Main Camera", kRifleSpot, engine::Layers::Default);
    cameraObject.tag = engine::Camera::kMainCameraTag;
    camera = &cameraObject.AddComponent<engine::Camera>();
    brain = &cameraObject.AddComponent<engine::CameraBrain>();

    {
        // The build scope closes at the end of this block, before the first Step. The extra bullet
        // pool and the impact spawner are therefore added while the scene is still being built.
        engine::BuildScope scope;
        const content::LevelCore core =
            content::BuildLevelCore({.camera = camera, .services = false, .levelHandler = false, .pool = true});
        handler = core.handler;
        hud = core.display;
        touch = core.touchInput;
        ammoText = hud->ammoCounter.Get();
        reloadButton = hud->reloadBtn.Get();
        pauseButton = hud->pauseBtn.Get();
        pool = core.pool;
        // Moved far below the aim line, which runs at a height of 1.6, so the pool's own object is
        // out of the shots' way.
        pool->transform().SetPosition(Vector3{0.0f, -100.0f, 0.0f});
        pool->pools.push_back(Pooler::Pool{"spy camera bullets", std::string(kSpyCameraBullet), 2, {}});
        impacts = &Place("Impacts", Vector3::Zero(), engine::Layers::Default).AddComponent<SpyImpactSpawner>();
    }
    engine->Step();
}

// Members are destroyed in reverse order of declaration, which would drop levelConfig before the
// engine. Resetting the engine explicitly lets its objects shut down while everything they may
// refer to still exists. Stderr comes back last, so messages from the teardown stay quiet too.
RifleFixture::~RifleFixture() {
    engine.reset();
    engine::Log::SetStderrEnabled(true);
}

// On failure it returns parts that are partly or wholly null, so a test that depends on them
// should assert on the controller first.
RifleParts RifleFixture::SpawnRifle(std::string_view templateName, float spotYaw, Vector3 position) {
    RifleParts parts;
    const engine::Template* rifle = engine::Templates::Get(templateName);
    if (rifle == nullptr) {
        // ADD_FAILURE records the failure without returning, which is why it works in a function
        // with a return value, where the ASSERT macros do not compile.
        ADD_FAILURE() << "no template " << templateName;
        return parts;
    }
    parts.root = engine::Instantiate(*rifle, position, engine::Quaternion::Euler(0.0f, spotYaw, 0.0f));
    // The references below have to be set before the rifle wakes up. A template that started
    // active would run its first callbacks without the scene's touch surface, pool and spawner.
    EXPECT_FALSE(parts.root->activeSelf()) << "a rifle template starts inactive";
    engine::Transform* first = parts.root->transform().GetChild(0);
    parts.controller = first != nullptr ? first->gameObject().GetComponent<SniperController>() : nullptr;
    if (parts.controller == nullptr) {
        ADD_FAILURE() << "no SniperController on the first child";
        return parts;
    }
    SniperController& c = *parts.controller;
    c.sniperTouchInput = touch;
    c.pooler = pool;
    c.impactSpawner = engine::Ref<IImpactSpawner>(impacts);
    c.cameraBrain = brain;
    c.levelConfig = levelConfig;
    c.gameplayHandler = handler;
    // The touch surface holds one set of controllers, so with several rifles in the scene the
    // pointer drives the one spawned last.
    touch->aimController = c.aimController;
    touch->zoomController = c.zoomController;
    touch->fireController = c.sniperFireController;
    touch->SetInputEnabled(true);
    // Activation comes after all the wiring, so the components find their references in place when
    // they start.
    parts.root->SetActive(true);

    parts.aim = c.aimController.Get();
    parts.scope = c.zoomController.Get();
    parts.fire = c.sniperFireController.Get();
    // A missing controller or reference leaves the part null instead of crashing here, so the test
    // can report which one is absent.
    parts.recoil = parts.fire != nullptr ? parts.fire->recoilSpring.Get() : nullptr;
    parts.yawPivot = parts.aim != nullptr ? parts.aim->yawPivot.Get() : nullptr;
    parts.pitchPivot = parts.aim != nullptr ? parts.aim->pitchPivot.Get() : nullptr;
    engine->Step();
    return parts;
}

// The frame stepped here also advances game time, so a delay that starts with the touch is already
// running when this returns.
void RifleFixture::Down() {
    engine::Input::InjectPointer(engine::PointerAction::Down, _pointer);
    engine->Step();
}

void RifleFixture::Up() {
    engine::Input::InjectPointer(engine::PointerAction::Up, _pointer);
    engine->Step();
}

// The new position is kept, so drags add up and a later Up happens where the drag ended: from
// (960, 540), a drag of (10, 0) leaves the pointer at (970, 540).
void RifleFixture::Drag(engine::Vector2 delta) {
    _pointer = _pointer + delta;
    engine::Input::InjectPointer(engine::PointerAction::Move, _pointer);
    engine->Step();
}

void RifleFixture::StepGameSeconds(float seconds) {
    // The small margin absorbs rounding. At 1/60 s frames, 0.1f is slightly more than 0.1, so six
    // frames would fall just short of it and a seventh would run; with the margin the loop stops
    // after six. Game time has to be moving: at a time scale of 0 the end would not be reached.
    const double end = engine::Time::timeAsDouble() + static_cast<double>(seconds) - 1e-6;
    do {
        engine->Step();
    } while (engine::Time::timeAsDouble() < end);
}

void RifleFixture::RaiseScopeFully() {
    Down();
    // ScopeTest still finds the scope merely raised after 0.45 s, so this waits a little longer.
    // The pointer stays down on return, and the test must call Up to release it.
    StepGameSeconds(0.55f);
}

StandInEnemyHitZone& RifleFixture::Enemy(const std::string& name, float z, float x, float health) {
    StandInTargetDef def;
    def.name = name;
    def.position = Vector3{x, kRifleSpot.y, z};
    def.health = health;
    StandInEnemyHitZone& zone = StandInEnemyHitZone::Create(def);
    // Hits are still recorded in hits(); this just keeps their lines out of the log that tests
    // count.
    zone.logHits = false;
    return zone;
}

// The spy goes on the same object as the hit zone, so whoever finds the enemy that was hit can
// find the film target there too.
SpyActionCamTarget& RifleFixture::Filmable(StandInEnemyHitZone& enemy) {
    return enemy.gameObject().AddComponent<SpyActionCamTarget>();
}

GameObject& RifleFixture::Wall(const std::string& name, float z) {
    GameObject& wall = Place(name, Vector3{0.0f, kRifleSpot.y, z}, engine::Layers::Default);
    wall.AddComponent<engine::BoxCollider>().SetSize(Vector3{6.0f, 6.0f, 1.0f});
    return wall;
}

GameObject& RifleFixture::Crate(const std::string& name, float z) {
    GameObject& crate = Place(name, Vector3{0.0f, kRifleSpot.y, z}, engine::Layers::Cover);
    crate.AddComponent<engine::BoxCollider>().SetSize(Vector3{1.0f, 4.0f, 0.4f});
    return crate;
}

SpyExplosive& RifleFixture::Explosive(const std::string& name, float z) {
    GameObject& barrel = Place(name, Vector3{0.0f, kRifleSpot.y, z}, engine::Layers::Blastable);
    barrel.AddComponent<engine::BoxCollider>().SetSize(Vector3::One());
    return barrel.AddComponent<SpyExplosive>();
}

// Reads the label on the HUD rather than the controller's counter, so a test also notices when the
// display was not refreshed.
std::string RifleFixture::AmmoLabel() const {
    return ammoText->text();
}

// activeSelf is the button's own flag; a hidden parent would not change the answer.
bool RifleFixture::ReloadButtonShown() const {
    return reloadButton->activeSelf();
}

}  // namespace game::rifle_test
