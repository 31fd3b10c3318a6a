#include "content/bullets/BulletContent.h"

#include <memory>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/ballistics/PooledBullet.h"
#include "game/cinematic/CinematicBulletCams.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

// Where each camera variant's Bullet_VCam starts, in the bullet's local space (metres), and how it looks.
struct CameraVariant {
    std::string_view templateName;
    Vector3 cameraOffset;
    Vector3 cameraEuler;      // degrees, after looking along the bullet
    float fieldOfView;        // degrees
    float pullBackDistance;   // m
    float pullBackLerpSpeed;  // per second
};

constexpr std::array<CameraVariant, kBulletCameraTemplates.size()> kCameraVariants = {{
    {kBulletCameraTemplates[0], {0.45f, 0.08f, -0.35f}, {0.0f, -20.0f, 0.0f}, 40.0f, 3.0f, 8.0f},  // orbits in
    {kBulletCameraTemplates[1], {0.0f, 0.12f, -0.9f}, {4.0f, 0.0f, 0.0f}, 45.0f, 3.0f, 8.0f},      // rides behind
    {kBulletCameraTemplates[2], {-0.2f, -0.18f, -0.5f}, {-8.0f, 12.0f, 0.0f}, 50.0f, 5.0f, 5.0f},  // drifts back
}};

game::CamPhase Phase(std::string name, float at, Vector3 offset, Vector3 euler, float timeScale) {
    return game::CamPhase{.name = std::move(name),
                          .positionOffset = offset,
                          .rotationOffsetEuler = euler,
                          .atProgress = at,
                          .overrideTimeScale = true,
                          .timeScale = timeScale};
}

// The choreographies, one per variant. Time slows as the bullet closes in; a 60 m shot flies about 1.3 s of
// real time, which with the pull-back (about 0.7 s) and the 1.2 s hold fits the 4 s limit the templates set.
std::vector<game::CamPhase> PhasesFor(std::size_t variant) {
    switch (variant) {
        case 0:  // an orbit: from beside the bullet round to its front, looking back past it at the victim
            return {Phase("Beside", 0.0f, {0.45f, 0.08f, -0.35f}, {0.0f, -20.0f, 0.0f}, 0.6f),
                    Phase("Swing", 0.6f, {0.9f, 0.2f, 0.3f}, {5.0f, -100.0f, 0.0f}, 0.3f),
                    Phase("Ahead", 0.9f, {0.5f, 0.25f, 1.1f}, {8.0f, -160.0f, 0.0f}, 0.15f)};
        case 1:  // a straight ride behind the bullet, closing in
            return {Phase("Behind", 0.0f, {0.0f, 0.12f, -0.9f}, {4.0f, 0.0f, 0.0f}, 0.6f),
                    Phase("Closer", 0.6f, {0.0f, 0.1f, -0.6f}, {3.0f, 0.0f, 0.0f}, 0.3f),
                    Phase("Tail", 0.9f, {0.0f, 0.08f, -0.45f}, {2.0f, 0.0f, 0.0f}, 0.15f)};
        default:  // a slow pull-back: from low beside the bullet, drifting back and up to take in the scene
            return {Phase("Low", 0.0f, {-0.2f, -0.18f, -0.5f}, {-8.0f, 12.0f, 0.0f}, 0.6f),
                    Phase("Drift", 0.6f, {-0.3f, 0.05f, -1.6f}, {-4.0f, 6.0f, 0.0f}, 0.3f),
                    Phase("Wide", 0.9f, {-0.4f, 0.25f, -3.0f}, {0.0f, 3.0f, 0.0f}, 0.15f)};
    }
}

std::shared_ptr<engine::Material> TracerMaterial() {
    static const Vector3 kWarmWhite{1.0f, 0.86f, 0.45f};
    auto material = engine::Material::Create("Bullet Tracer", "Standard");
    material->SetColor("_Color", engine::Color{kWarmWhite.x, kWarmWhite.y, kWarmWhite.z, 1.0f});
    material->SetColor("_EmissionColor",
                       engine::Color{kWarmWhite.x * 3.0f, kWarmWhite.y * 3.0f, kWarmWhite.z * 3.0f, 1.0f});
    material->EnableKeyword("_EMISSION");
    return material;
}

// The bullet as every template has it: the flight component and a thin glowing streak 0.6 m long trailing
// behind the tip. The root keeps unit scale: camera offsets are in its local space.
game::PooledBullet& BuildBullet(GameObject& root) {
    root.SetLayer(engine::Layers::Bullet);
    engine::GameObjectDef tracerDef;
    tracerDef.name = "Tracer";
    tracerDef.parent = &root.transform();
    tracerDef.layer = engine::Layers::Bullet;
    tracerDef.localPosition = Vector3{0.0f, 0.0f, -0.3f};
    tracerDef.localRotation = engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);  // the capsule's length along +Z
    tracerDef.localScale = Vector3{0.02f, 0.3f, 0.02f};
    GameObject& tracer = GameObject::Create(tracerDef);
    auto& renderer = tracer.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(engine::MeshKind::Capsule),
                                                               TracerMaterial());
    renderer.castShadows = false;
    renderer.receiveShadows = false;

    auto& bullet = root.AddComponent<game::PooledBullet>();
    bullet.enemyMask = BulletEnemyMask();
    bullet.environmentMask = BulletEnvironmentMask();
    bullet.raycastMask = BulletRaycastMask();
    bullet.objectsToDisable = &tracer;
    return bullet;
}

void BuildCameraBullet(GameObject& root, const CameraVariant& variant, std::size_t index) {
    game::PooledBullet& bullet = BuildBullet(root);
    // Beside the tracer, not under it: hiding the tracer at the first hit must not blind the camera.
    engine::GameObjectDef cameraDef;
    cameraDef.name = "Bullet_VCam";
    cameraDef.parent = &root.transform();
    cameraDef.layer = engine::Layers::Bullet;
    cameraDef.localPosition = variant.cameraOffset;
    cameraDef.localRotation = engine::Quaternion::Euler(variant.cameraEuler);
    GameObject& camera = GameObject::Create(cameraDef);
    auto& virtualCamera = camera.AddComponent<engine::VirtualCamera>();
    // Below every rifle camera, so a flying bullet never takes the view until its camera behaviour asks.
    virtualCamera.SetPriority(0);
    virtualCamera.lens.fieldOfView = variant.fieldOfView;
    virtualCamera.lens.nearClipPlane = 0.05f;

    // The camera rides close enough to see the bullet itself: a hot glow at the tip and a long, faint trail of
    // hot air behind the tracer, both hidden with it at the first hit.
    engine::Transform& tracer = bullet.objectsToDisable.Get()->transform();
    engine::GameObjectDef glowDef;
    glowDef.name = "Tip Glow";
    glowDef.parent = &tracer;
    glowDef.layer = engine::Layers::Bullet;
    glowDef.localPosition = Vector3{0.0f, 1.0f, 0.0f};  // the tracer's front end, in its own (scaled) space
    auto& glow = GameObject::Create(glowDef).AddComponent<engine::ParticleEffect>();
    glow.loop = true;
    glow.duration = 1.0f;
    glow.emission.rate = 90.0f;
    glow.emission.lifetime = 0.05f;
    glow.emission.speed = 0.0f;
    glow.emission.size = 0.09f;
    glow.emission.color = engine::Color{1.0f, 0.8f, 0.45f, 0.8f};
    glow.emission.look = engine::ParticleLook::Glow;
    glow.emission.growth = 1.0f;
    engine::GameObjectDef trailDef;
    trailDef.name = "Trail";
    trailDef.parent = &tracer;
    trailDef.layer = engine::Layers::Bullet;
    trailDef.localPosition = Vector3{0.0f, -6.0f, 0.0f};  // 1.8 m behind the tip
    trailDef.localScale = Vector3{0.6f, 5.0f, 0.6f};
    auto trailLook = engine::Material::Create("Bullet Trail", "Transparent");
    trailLook->SetColor("_Color", engine::Color{1.0f, 0.9f, 0.7f, 0.22f});
    trailLook->SetColor("_EmissionColor", engine::Color{0.5f, 0.4f, 0.25f, 1.0f});
    trailLook->EnableKeyword("_EMISSION");
    auto& trail = GameObject::Create(trailDef).AddComponent<engine::MeshRenderer>(
        engine::MeshRef::Primitive(engine::MeshKind::Capsule), trailLook);
    trail.castShadows = false;
    trail.receiveShadows = false;

    auto& cams = root.AddComponent<game::CinematicBulletCams>();
    cams.Bullet_VCam = virtualCamera;
    cams.phases = PhasesFor(index);
    cams.pullBackDistance = variant.pullBackDistance;
    cams.pullBackLerpSpeed = variant.pullBackLerpSpeed;
    cams.maxSequenceSecondsRealtime = 4.0f;
    cams.restPriority = 0;  // a resting bullet camera never ties with the rifle's idle camera
    bullet.cinematicBulletCams = engine::Ref<game::IBulletCamera>(&cams);
}

}  // namespace

engine::LayerMask BulletEnemyMask() {
    return engine::LayerMask::GetMask("Enemy", "Friendly");
}

engine::LayerMask BulletEnvironmentMask() {
    return engine::LayerMask::GetMask("Default", "Ground", "Cover", "Vehicle");
}

engine::LayerMask BulletRaycastMask() {
    const engine::LayerMask unseen = engine::LayerMask::GetMask("Ignore Raycast", "Player", "UI", "Bullet");
    return engine::LayerMask(~unseen.value);
}

void RegisterBulletContent() {
    engine::Templates::Register(
        engine::Template{std::string(kPlainBulletTemplate), true, [](GameObject& root) { BuildBullet(root); }});
    for (std::size_t index = 0; index < kCameraVariants.size(); ++index) {
        const CameraVariant variant = kCameraVariants[index];
        engine::Templates::Register(
            engine::Template{std::string(variant.templateName), true,
                             [variant, index](GameObject& root) { BuildCameraBullet(root, variant, index); }});
    }
}

std::vector<game::Pooler::Pool> BulletPoolEntries(engine::Transform* container) {
    std::vector<game::Pooler::Pool> entries;
    entries.push_back(
        game::Pooler::Pool{"Plain bullets", std::string(kPlainBulletTemplate), kPlainBulletPoolSize, container});
    for (std::string_view name : kBulletCameraTemplates)
        entries.push_back(game::Pooler::Pool{std::string(name), std::string(name), kBulletCameraPoolSize, container});
    return entries;
}

}  // namespace content
