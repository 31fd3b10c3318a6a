// Impact effects and decals: the library's choice of entry, where the effect and the decal go, their returns
// on game time run by the pool (also under a deactivated parent, and replaced by a respawn), the decal's scale
// rule, the warning for a template that never returns, a long run of hits that never drains the pool or
// hands a copy out twice, each shipped surface's own look, and the decals' fade.
#include "game/impact/ImpactSpawner.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "../ballistics/BallisticsFixture.h"
#include "content/impacts/ImpactContent.h"
#include "engine/assets/Assets.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/impact/DecalFade.h"
#include "game/impact/ImpactEffectLibrary.h"
#include "game/impact/PooledTimedDespawn.h"
#include "game/menu/SceneSearch.h"

namespace game::testing {
namespace {

using engine::Quaternion;
using Entry = ImpactEffectLibrary::Entry;

// A library entry names the template to spawn, and MakeSpawner gives the pools the template names
// as keys, so one string serves for the entry, for pool->Spawn and for Out.
constexpr std::string_view kDust = "Impact Dust";
constexpr std::string_view kSparks = "Impact Sparks";
constexpr std::string_view kHole = "Decal Bullet Hole";

// Tests strike with a hand-made hit and judge the result by which pooled copies are out
// afterwards, so no shot has to be fired. The pool is shared by all spawners of one test: a copy
// left out by one spawner still shows in the counts made for the next.
class ImpactSpawnerTest : public BallisticsFixture {
protected:
    ImpactSpawnerTest() {
        content::RegisterImpactContent();
        // The builder adds nothing, so a copy has no PooledTimedDespawn to bring it back.
        // ATemplateThatNeverReturnsIsReportedOnce depends on that.
        engine::Templates::Register(engine::Template{"Leaky Effect", true, [](GameObject&) {}});
    }

    // The scene's one pool (made by the first call) and a spawner over it with its own library.
    ImpactSpawner& MakeSpawner(std::vector<Entry> entries, int copies = 4) {
        // Only the first call in a test makes the pool, so the number of copies counts only then.
        // A later call with another number keeps the old pool and changes just the library.
        if (pool == nullptr) {
            std::vector<Pooler::Pool> pools;
            for (std::string_view name : content::ImpactTemplateNames())
                pools.push_back(Pooler::Pool{std::string(name), std::string(name), copies, {}});
            // Here the first two fields differ, unlike in the loop above. The library entry that
            // uses this pool gives the second one, the template's name.
            pools.push_back(Pooler::Pool{"leaky", "Leaky Effect", copies, {}});
            pool = &MakePool(std::move(pools));
        }
        auto library = std::make_shared<ImpactEffectLibrary>();
        library->entries = std::move(entries);
        ImpactSpawner& made = MakeObject("Spawner").AddComponent<ImpactSpawner>();
        made.pooler = engine::Ref<Pooler>(pool);
        made.library = library;
        // A fixed seed makes whatever the spawner draws from it the same on every run, so a
        // failure can be repeated.
        made.SetRandom(engine::Random(7));
        return made;
    }
    // Nothing is cast: the spawner gets the point and normal exactly as the test states them, and
    // the other fields keep their defaults. The caller must choose a point that fits the collider,
    // such as z = 4.5 for the near face of a box centred at z = 5 and 1 deep.
    engine::RaycastHit HitOn(engine::Collider& collider, Vector3 point, Vector3 normal) {
        engine::RaycastHit hit;
        hit.collider = engine::Ref<engine::Collider>(&collider);
        hit.point = point;
        hit.normal = normal;
        return hit;
    }
    // The copies of a template that are out of the pool now.
    std::vector<GameObject*> Out(std::string_view templateName) {
        // Goes through the pool identities in the loaded scenes and keeps those with this key that
        // are not idle. The order is that of the search and not of spawning, so front() names a
        // particular strike's copy only while a single one is out. The list is a snapshot, which
        // lets callers despawn while looping over it.
        std::vector<GameObject*> out;
        for (PoolIdentity* identity : FindAllInLoadedScenes<PoolIdentity>()) {
            if (identity->key() == templateName && !identity->idle()) out.push_back(&identity->gameObject());
        }
        return out;
    }
    // Turns seconds into whole frames at 60 a second, rounding to the nearest: 0.05 s is 3 + 0.5,
    // cut to 3 frames. Under a changed time scale the same frames cover less or more game time.
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Pooler* pool = nullptr;
};

// The three cases are a surface without an entry falling back to Default, two Metal entries of
// which the first wins, and a Wood strike on a library with neither Wood nor Default.
TEST_F(ImpactSpawnerTest, PicksTheFirstEntryForTheSurfaceElseDefaultElseNothing) {
    struct Case {
        std::vector<Entry> entries;
        SurfaceType struck;
        std::string_view expectedEffect;  // empty: nothing spawned
    };
    const std::vector<Case> cases = {
        {{{"d", SurfaceType::Default, std::string(kDust), ""}, {"m", SurfaceType::Metal, std::string(kSparks), ""}},
         SurfaceType::Wood,
         kDust},
        {{{"m1", SurfaceType::Metal, std::string(kSparks), ""}, {"m2", SurfaceType::Metal, std::string(kDust), ""}},
         SurfaceType::Metal,
         kSparks},
        {{{"m", SurfaceType::Metal, std::string(kSparks), ""}}, SurfaceType::Wood, ""},
    };
    engine::BoxCollider& wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
    for (const Case& c : cases) {
        ImpactSpawner& impacts = MakeSpawner(c.entries);
        // The pool outlives each case, so the copy spawned by the previous one has to go back
        // first or it would be counted again here.
        for (std::string_view name : {kDust, kSparks})
            for (GameObject* copy : Out(name)) pool->Despawn(copy);
        impacts.SpawnImpact(HitOn(wall, {0, 0, 4.5f}, Vector3::Back()), c.struck);
        // Counting both effects together catches a second, unwanted effect that a look at the
        // expected one alone would miss.
        const int out = static_cast<int>(Out(kDust).size() + Out(kSparks).size());
        if (c.expectedEffect.empty()) {
            EXPECT_EQ(out, 0);
        } else {
            EXPECT_EQ(out, 1);
            EXPECT_EQ(Out(c.expectedEffect).size(), 1u) << c.expectedEffect;
        }
    }
}

// The struck surface is Concrete while the library has only a Default entry, so placement is
// checked through the fallback too. The last two numbers of the entry are the decal's lifetime in
// seconds and its scale.
TEST_F(ImpactSpawnerTest, PlacesTheEffectAlongTheNormalAndTheDecalOnTheStruckCollider) {
    ImpactSpawner& impacts =
        MakeSpawner({{"d", SurfaceType::Default, std::string(kDust), std::string(kHole), 5.0f, 0.5f}});
    engine::BoxCollider& wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
    const Vector3 point{0.5f, 1.0f, 4.5f};
    impacts.SpawnImpact(HitOn(wall, point, Vector3::Back()), SurfaceType::Concrete);

    ASSERT_EQ(Out(kDust).size(), 1u);
    GameObject& effect = *Out(kDust).front();
    EXPECT_EQ(effect.transform().parent(), nullptr);
    EXPECT_LT(Vector3::Distance(effect.transform().position(), point), 1e-4f);
    EXPECT_LT(Vector3::Distance(effect.transform().forward(), Vector3::Back()), 1e-4f);

    ASSERT_EQ(Out(kHole).size(), 1u);
    GameObject& decal = *Out(kHole).front();
    EXPECT_EQ(decal.transform().parent(), &wall.transform()) << "the decal moves with what it marks";
    // The decal stands 0.002 off the face along the normal, here at z = 4.498 for a point at 4.5.
    // Lying exactly in the face it would compete with the wall for the same depth.
    EXPECT_LT(Vector3::Distance(decal.transform().position(), point + Vector3::Back() * 0.002f), 1e-4f);
    EXPECT_LT(Vector3::Distance(decal.transform().forward(), Vector3::Forward()), 1e-4f) << "faces into the wall";
    EXPECT_LT(Vector3::Distance(decal.transform().localScale(), Vector3{0.5f, 0.5f, 0.5f}), 1e-5f);

    // Moving the wall carries the decal.
    wall.transform().SetPosition({2, 0, 5});
    // The wall goes from x = 0 to x = 2, so the decal must go from x = 0.5 to 2.5. A decal placed
    // in the world without a parent would stay behind.
    EXPECT_LT(Vector3::Distance(decal.transform().position(), point + Vector3{2, 0, 0} + Vector3::Back() * 0.002f),
              1e-4f);
}

TEST_F(ImpactSpawnerTest, ReturnsOnGameTimeAndStaysLongerInSlowMotion) {
    ImpactSpawner& impacts =
        MakeSpawner({{"d", SurfaceType::Default, std::string(kDust), std::string(kHole), 0.0f, 0.0f}});
    engine::BoxCollider& wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
    // The template's own scale is read from a copy taken straight from the pool. The probe goes
    // back at once, since otherwise the count after the strike would be 2.
    const Vector3 before = [&] {
        GameObject* probe = pool->Spawn(kHole, Vector3::Zero(), Quaternion::Identity());
        const Vector3 scale = probe->transform().localScale();
        pool->Despawn(probe);
        return scale;
    }();
    impacts.SpawnImpact(HitOn(wall, {0, 0, 4.5f}, Vector3::Back()), SurfaceType::Default);
    ASSERT_EQ(Out(kHole).size(), 1u);
    EXPECT_EQ(Out(kHole).front()->transform().localScale(), before) << "a scale of 0 keeps the template's";

    StepSeconds(0.05f);
    EXPECT_EQ(Out(kHole).size(), 1u);
    // 3 frames and then 6 make 0.15 s, past the 0.1 s minimum, while the check before it at 0.05 s
    // shows that the decal did not vanish at once.
    StepSeconds(0.1f);
    EXPECT_TRUE(Out(kHole).empty()) << "a lifetime of 0 still lasts 0.1 s";

    engine::Time::SetTimeScale(0.25f);
    // At a quarter of normal speed 7 s add 1.75 s to the 0.15 s already passed. The further second
    // adds 0.25 s and brings the total to 2.15 s, past the effect's 2 s.
    StepSeconds(7.0f);  // 1.9 s of game time since the strike
    EXPECT_EQ(Out(kDust).size(), 1u) << "the effect lives 2 s of game time";
    StepSeconds(1.0f);
    EXPECT_TRUE(Out(kDust).empty());
}

TEST_F(ImpactSpawnerTest, ADecalUnderADeactivatedParentStillComesBack) {
    ImpactSpawner& impacts = MakeSpawner({{"d", SurfaceType::Default, "", std::string(kHole), 1.0f, 0.0f}}, 1);
    engine::BoxCollider& zone = Box("Enemy Zone", {0, 0, 5}, {1, 1, 1});
    impacts.SpawnImpact(HitOn(zone, {0, 0, 4.5f}, Vector3::Back()), SurfaceType::Default);
    ASSERT_EQ(Out(kHole).size(), 1u);
    // The decal is a child of the zone and goes inactive with it, so a countdown that needed the
    // decal itself to be active would stop here.
    zone.gameObject().SetActive(false);  // the body is put away
    StepSeconds(1.2f);
    EXPECT_TRUE(Out(kHole).empty());
    // An empty Out alone could also mean that the copy was lost. The pool holds one copy, so an
    // idle count of 1 shows that it really came back.
    EXPECT_EQ(pool->IdleCount(kHole), 1);
    EXPECT_NE(pool->Spawn(kHole, Vector3::Zero(), Quaternion::Identity()), nullptr) << "the copy is usable again";
}

// With a single copy the second strike has to reuse the same object, so a return left over from
// the first strike would hit it. The first return was due at 1.0 s and the second is due at 1.5 s:
// the decal must still be out at 1.2 s and gone at 1.6 s.
TEST_F(ImpactSpawnerTest, ARespawnReplacesThePendingReturn) {
    ImpactSpawner& impacts = MakeSpawner({{"d", SurfaceType::Default, "", std::string(kHole), 1.0f, 0.0f}}, 1);
    engine::BoxCollider& wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
    impacts.SpawnImpact(HitOn(wall, {0, 0, 4.5f}, Vector3::Back()), SurfaceType::Default);
    StepSeconds(0.5f);
    pool->Despawn(Out(kHole).front());  // taken back early (a reset), then struck again
    impacts.SpawnImpact(HitOn(wall, {1, 0, 4.5f}, Vector3::Back()), SurfaceType::Default);
    StepSeconds(0.7f);  // past the first strike's return
    EXPECT_EQ(Out(kHole).size(), 1u) << "the first return no longer applies";
    StepSeconds(0.4f);
    EXPECT_TRUE(Out(kHole).empty());
}

TEST_F(ImpactSpawnerTest, AThousandHitsNeverDrainThePoolNorShareACopy) {
    // 24 copies leave a little room over the 20 effects that are out at once when each lives 2 s
    // and a hit comes every 0.1 s.
    ImpactSpawner& impacts =
        MakeSpawner({{"d", SurfaceType::Default, std::string(kDust), std::string(kHole), 0.5f, 0.0f}}, 24);
    engine::BoxCollider& wall = Box("Wall", {0, 0, 5}, {40, 40, 1});
    std::set<GameObject*> outBefore;
    for (int hit = 0; hit < 1000; ++hit) {
        const std::size_t dustOut = Out(kDust).size();
        const std::size_t holesOut = Out(kHole).size();
        impacts.SpawnImpact(HitOn(wall, {static_cast<float>(hit % 30) - 15.0f, 0, 4.5f}, Vector3::Back()),
                            SurfaceType::Default);
        // Handing out a copy that is still in use would leave the count unchanged, so a rise of
        // exactly one per hit proves a fresh copy.
        ASSERT_EQ(Out(kDust).size(), dustOut + 1) << "hit " << hit << ": a copy already out was handed out again";
        ASSERT_EQ(Out(kHole).size(), holesOut + 1) << "hit " << hit;
        StepFrames(6);  // ten hits a second: 20 effects and 5 decals out at most
    }
    EXPECT_FALSE(logCapture.Contains(engine::LogLevel::Warning, "Pool empty"));
    // Two templates of 24 copies allow at most one pending return for each copy, 48 in all.
    // Entries that were not removed after use would pile up over the thousand hits.
    EXPECT_LE(pool->PendingReturnCount(), 48u);
}

TEST_F(ImpactSpawnerTest, ATemplateThatNeverReturnsIsReportedOnce) {
    ImpactSpawner& impacts = MakeSpawner({{"d", SurfaceType::Default, "Leaky Effect", "", 1.0f, 0.0f}});
    engine::BoxCollider& wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
    // Three strikes fit in the pool's 4 copies, so it does not run empty although none of them
    // comes back.
    for (int i = 0; i < 3; ++i) impacts.SpawnImpact(HitOn(wall, {0, 0, 4.5f}, Vector3::Back()), SurfaceType::Default);
    std::size_t warnings = 0;
    for (const engine::LogRecord& record : logCapture.Records())
        warnings += record.text.find("template 'Leaky Effect' has no PooledTimedDespawn") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(ImpactSpawnerTest, EverySurfaceOfTheShippedLibraryShowsItsOwnEffect) {
    using engine::ParticleLook;
    const auto shipped = engine::Assets::Load<ImpactEffectLibrary>(std::string(content::kImpactLibraryFile));
    ASSERT_TRUE(shipped);
    struct Case {
        SurfaceType surface;
        std::set<ParticleLook> looks;  // at least these, among the effect's layers
        // A plain function pointer, so the lambdas in the table must not capture anything.
        bool (*tone)(engine::Color);   // of the first layer
        bool decal;
    };
    // Default and Concrete share this test, so their tones cannot tell them apart; the check on
    // effect names further down does. The upper limit on red keeps it apart from Snow, which needs
    // every channel above 0.9.
    const auto grey = [](engine::Color c) { return std::abs(c.r - c.b) < 0.08f && c.r < 0.8f; };
    const Case cases[] = {
        {SurfaceType::Default, {ParticleLook::Soft, ParticleLook::Chunk}, grey, true},
        {SurfaceType::Concrete, {ParticleLook::Soft, ParticleLook::Chunk}, grey, true},
        {SurfaceType::Metal,
         {ParticleLook::Spark, ParticleLook::Glow},
         [](engine::Color c) { return c.r > c.b + 0.4f; },
         true},
        {SurfaceType::Wood, {ParticleLook::Chunk}, [](engine::Color c) { return c.r > c.g && c.g > c.b + 0.1f; }, true},
        {SurfaceType::Sand,
         {ParticleLook::Soft, ParticleLook::Chunk},
         [](engine::Color c) { return c.r > c.b + 0.25f && c.r > 0.7f; },
         true},
        {SurfaceType::Snow,
         {ParticleLook::Soft, ParticleLook::Chunk},
         [](engine::Color c) {
             return std::min({c.r, c.g, c.b}) > 0.9f;
         },
         true},
        {SurfaceType::Glass,
         {ParticleLook::Chunk, ParticleLook::Spark},
         [](engine::Color c) { return c.b >= c.r; },
         true},
        {SurfaceType::EnemyFlesh,
         {ParticleLook::Drop, ParticleLook::Soft},
         [](engine::Color c) { return c.r > 4.0f * c.g; },
         true},
        {SurfaceType::Blast,
         {ParticleLook::Glow, ParticleLook::Soft, ParticleLook::Chunk, ParticleLook::Spark},
         [](engine::Color c) { return c.r > 0.9f; },
         false},
    };
    ImpactSpawner& impacts = MakeSpawner(shipped->entries);
    engine::BoxCollider& wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
    std::set<std::string> effectsSeen;
    for (const Case& c : cases) {
        const Entry* entry = nullptr;
        // Takes the first entry for the surface, the same choice the spawner makes, so the entry
        // examined is the one that was spawned.
        for (const Entry& e : shipped->entries)
            if (e.surface == c.surface && entry == nullptr) entry = &e;
        ASSERT_NE(entry, nullptr) << static_cast<int>(c.surface);
        SCOPED_TRACE(entry->name);
        impacts.SpawnImpact(HitOn(wall, {0, 0, 4.5f}, Vector3::Back()), c.surface);
        const std::vector<GameObject*> out = Out(entry->impactEffect);
        ASSERT_FALSE(out.empty());
        const auto layers = out.back()->GetComponentsInChildren<engine::ParticleEffect>();
        ASSERT_FALSE(layers.empty());
        std::set<ParticleLook> looks;
        for (const engine::ParticleEffect* layer : layers) {
            looks.insert(layer->emission.look);
            EXPECT_LE(layer->emission.lifetime, 2.0f) << "the spawner returns every effect after 2 s";
        }
        for (ParticleLook look : c.looks) EXPECT_TRUE(looks.contains(look)) << static_cast<int>(look);
        EXPECT_TRUE(c.tone(layers.front()->emission.color));
        EXPECT_EQ(!Out(entry->decal).empty(), c.decal);
        // insert reports false in second when the name is already in the set, so two surfaces
        // naming one effect fail here.
        EXPECT_TRUE(effectsSeen.insert(entry->impactEffect).second) << "each surface has an effect of its own";
        // Clears the effect before the next surface, so that the list read there holds just its
        // own strike.
        for (GameObject* copy : out) pool->Despawn(copy);
    }
}

TEST_F(ImpactSpawnerTest, ADecalFadesOutOverItsLastMomentsAndIsWholeWhenSpawnedAgain) {
    ImpactSpawner& impacts =
        MakeSpawner({{"d", SurfaceType::Default, std::string(kDust), std::string(kHole), 4.0f, 0.0f}});
    engine::BoxCollider& wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
    impacts.SpawnImpact(HitOn(wall, {0, 0, 4.5f}, Vector3::Back()), SurfaceType::Default);
    ASSERT_EQ(Out(kHole).size(), 1u);
    GameObject& decal = *Out(kHole).front();
    const auto* fade = decal.GetComponent<DecalFade>();
    ASSERT_NE(fade, nullptr);
    // Reads the colour the renderer resolves, not a value held by DecalFade, so the test sees what
    // would be drawn.
    auto alpha = [&] {
        const auto* mark = decal.GetComponentInChildren<engine::MeshRenderer>();
        return mark->ResolveColor(0, engine::MaterialPropertyId("_Color"))->a;
    };
    // Taken right after the strike as the reference, so the checks hold whatever alpha the
    // template starts with.
    const float whole = alpha();
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(alpha(), whole) << "whole until the fade starts, 1.5 s before the return";
    // The decal lives 4 s and its fade starts at 2.5 s. At 3.25 s, 0.75 s of the 1.5 s are left; a
    // straight-line fade would stand at exactly half, so this check asks for a lower value.
    StepSeconds(1.25f);
    EXPECT_LT(alpha(), whole * 0.5f);
    EXPECT_GT(alpha(), 0.0f);

    StepSeconds(1.0f);  // back in the pool
    ASSERT_TRUE(Out(kHole).empty());
    impacts.SpawnImpact(HitOn(wall, {0, 0, 4.5f}, Vector3::Back()), SurfaceType::Default);
    // One frame lets per-frame code run on the new decal before its alpha is read. The decal is
    // looked up again because, with 4 copies, the second strike need not use the earlier object.
    StepFrames(1);
    ASSERT_EQ(Out(kHole).size(), 1u);
    EXPECT_FLOAT_EQ(Out(kHole)
                        .front()
                        ->GetComponentInChildren<engine::MeshRenderer>()
                        ->ResolveColor(0, engine::MaterialPropertyId("_Color"))
                        ->a,
                    whole);
}

}  // namespace
}  // namespace game::testing
