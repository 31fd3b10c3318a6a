// Explosives and destructibles: the fall-off of blast damage, every collider in range damaged once however
// many there are, a non-combatant damaged once per blast (and friendlies without a receiver not at all), a
// chain that stops one level deep, the delayed deactivation and its cancellation by a reset, and a bullet
// shot into the real barrel template that takes a whole group with it.
#include "game/blast/BlastableObject.h"

#include <map>

#include "../ballistics/BallisticsFixture.h"
#include "content/props/PropTemplates.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/blast/FadeMaterialAlpha.h"
#include "game/blast/InstantDestroy.h"
#include "game/blast/NpcDamageReceiver.h"

namespace game::testing {
namespace {

namespace Layers = engine::Layers;

// Stands in for a non-combatant's hit zone and keeps the damage of each call, so the length of the
// list is the number of hits. It asks for no frame hooks because nothing in it runs per frame.
struct SpyNpcZone final : engine::Behaviour, INpcHitZone {
    SpyNpcZone() : Behaviour(engine::FrameHooks::None) {}
    void ApplyDamage(float damage, Vector3, Vector3, float) override { damages.push_back(damage); }
    std::vector<float> damages;
};
// Empty on purpose: the test needs its presence on a parent object, not any behaviour of its own.
struct SpyNpcReceiver final : engine::Behaviour, INpcDamageReceiver {
    SpyNpcReceiver() : Behaviour(engine::FrameHooks::None) {}
};

class BlastTest : public BallisticsFixture {
protected:
    // The templates are registered before a test body runs, because the barrel is instantiated
    // from its template's name.
    BlastTest() { content::RegisterPropTemplates(); }

    // A small zone (0.1 m cube) whose face nearest the origin is `distance` metres out along +X.
    StandInEnemyHitZone& ZoneAt(const std::string& name, float distance, float z = 0.0f,
                                engine::Transform* parent = nullptr) {
        StandInTargetDef def;
        def.name = name;
        // Half the cube's width is added to the distance, so the near face and not the middle lies
        // at it. For 2.5 the centre is at 2.55 and the face at 2.50.
        def.position = Vector3{distance + 0.05f, 0.0f, z};
        def.size = Vector3{0.1f, 0.1f, 0.1f};
        // Far more health than a blast takes, so a zone survives and its list of hits can be read
        // afterwards.
        def.health = 10000.0f;
        def.parent = parent;
        StandInEnemyHitZone& zone = StandInEnemyHitZone::Create(def);
        zone.logHits = false;
        return zone;
    }
    BlastableObject& Explosive(const std::string& name, Vector3 at) {
        // The scope holds back the creation of the component until its fields are set, so the mask
        // is in place by then.
        engine::BuildScope scope;
        engine::BoxCollider& box = Box(name, at, {0.6f, 0.9f, 0.6f}, Layers::Blastable);
        auto& blastable = box.gameObject().AddComponent<BlastableObject>();
        blastable.enemyDamageMask = content::PropDamageMask();
        return blastable;
    }
    // Makes a cover box that breaks when a blast reaches it and damages what lies within its own
    // radius. The mask starts with enemies alone; the chain test widens it for one crate.
    InstantDestroy& Destructible(const std::string& name, Vector3 at, float radius) {
        engine::BoxCollider& box = Box(name, at, {0.5f, 0.5f, 0.5f}, Layers::Cover);
        auto& destroy = box.gameObject().AddComponent<InstantDestroy>();
        destroy.enemyDamageMask = engine::LayerMask::FromLayer(Layers::Enemy);
        destroy.damageRadius = radius;
        destroy.mainCollider = box;
        return destroy;
    }
    // Fills in just the point and the normal; the other members of the hit keep their defaults, so
    // Blast is tested here without a struck collider.
    static engine::RaycastHit HitAt(Vector3 point) {
        engine::RaycastHit hit;
        hit.point = point;
        hit.normal = Vector3::Back();
        return hit;
    }
};

TEST_F(BlastTest, DamageFallsOffLinearlyToAQuarterAtTheEdge) {
    // The barrel stands 3 m behind the hit point, so a blast measured from the barrel would give
    // other distances and miss the expected damage.
    BlastableObject& barrel = Explosive("Barrel", {0, 0, -3});
    // Damage is 100 at the centre and 25 at 5 m, a loss of 15 per metre: 100 - 15 * 2.5 = 62.5.
    // The distance is taken to the nearest point of a collider; its centre at 2.55 m would give
    // 61.75, outside the tolerance.
    const std::map<float, float> expected = {{0.0f, 100.0f}, {2.5f, 62.5f}, {5.0f, 25.0f}};
    std::map<float, StandInEnemyHitZone*> zones;
    for (const auto& [distance, damage] : expected) zones[distance] = &ZoneAt("Zone", distance);
    // The near face is 0.2 m past the 5 m radius.
    StandInEnemyHitZone& outside = ZoneAt("Outside", 5.2f);
    // The centre is the hit point, not the barrel's middle.
    barrel.Blast(HitAt(Vector3::Zero()), spawner);
    for (const auto& [distance, damage] : expected) {
        ASSERT_EQ(zones[distance]->hits().size(), 1u) << distance;
        EXPECT_NEAR(zones[distance]->hits()[0].damage, damage, 0.01f) << distance;
        EXPECT_TRUE(zones[distance]->hits()[0].isExplosiveDamage);
    }
    EXPECT_TRUE(outside.hits().empty());
    // A flesh impact for each damaged zone, after the bullet's Metal impact and the Blast.
    ASSERT_GE(spawner->impacts.size(), 2u);
    EXPECT_EQ(spawner->impacts[0].surface, SurfaceType::Metal);
    EXPECT_EQ(spawner->impacts[1].surface, SurfaceType::Blast);
    EXPECT_EQ(spawner->impacts.size(), 2u + expected.size());
}

TEST_F(BlastTest, EveryZoneInRangeIsDamagedOnceHoweverMany) {
    BlastableObject& barrel = Explosive("Barrel", {0, 0, -3});
    // Seven enemies of eleven zones each: 77 colliders, more than any fixed buffer the blast could have had.
    std::vector<StandInEnemyHitZone*> zones;
    for (int enemy = 0; enemy < 7; ++enemy) {
        // Each enemy has its own root with eleven zones beneath it. Enemy zones are damaged one by
        // one and not once per root, unlike the non-combatant in the next test.
        GameObject& root = MakeObject("Enemy " + std::to_string(enemy));
        for (int part = 0; part < 11; ++part)
            zones.push_back(&ZoneAt("Part", 0.4f * static_cast<float>(part % 4),
                                    0.3f * static_cast<float>(enemy + part), &root.transform()));
    }
    // The farthest zone, part 10 of enemy 6, is at x 0.8 and z 4.8, about 4.8 m from the centre,
    // so the whole crowd is inside 5 m. A null spawner is accepted: the damage is dealt without
    // impact effects.
    barrel.Blast(HitAt(Vector3::Zero()), nullptr);
    for (StandInEnemyHitZone* zone : zones) EXPECT_EQ(zone->hits().size(), 1u) << zone->gameObject().name;

    barrel.Blast(HitAt(Vector3::Zero()), nullptr);  // once only
    for (StandInEnemyHitZone* zone : zones) EXPECT_EQ(zone->hits().size(), 1u);
}

TEST_F(BlastTest, ANonCombatantIsHitOncePerBlastAndFriendliesWithoutAReceiverNotAtAll) {
    BlastableObject& barrel = Explosive("Barrel", {0, 0, -3});
    GameObject& captive = Place("Captive", {1, 0, 0}, Layers::Friendly);
    captive.AddComponent<SpyNpcReceiver>();
    std::vector<SpyNpcZone*> captiveZones;
    for (int i = 0; i < 3; ++i) {
        engine::BoxCollider& zone =
            Box("Captive Zone", {1, 0.3f * static_cast<float>(i), 0}, {0.2f, 0.2f, 0.2f}, Layers::Friendly);
        // Parenting ties the zone to the receiver on the captive, which is how the three colliders
        // are recognised as one person.
        zone.transform().SetParent(&captive.transform());
        captiveZones.push_back(&zone.gameObject().AddComponent<SpyNpcZone>());
    }
    // In range and with a working zone, but without a receiver above it, so the blast must pass it
    // by.
    auto& friendly =
        Box("Friendly", {-1, 0, 0}, {0.3f, 0.3f, 0.3f}, Layers::Friendly).gameObject().AddComponent<SpyNpcZone>();

    barrel.Blast(HitAt(Vector3::Zero()), nullptr);
    std::size_t captiveHits = 0;
    // The hits are summed because it does not matter which of the three zones takes the one hit.
    for (SpyNpcZone* zone : captiveZones) captiveHits += zone->damages.size();
    EXPECT_EQ(captiveHits, 1u);
    EXPECT_TRUE(friendly.damages.empty());
}

TEST_F(BlastTest, AChainStopsOneLevelDeep) {
    // The layout decides who can reach what. The near crate's face is 2.75 m from the blast,
    // inside its 5 m. The far crate at 5.5 m and the second barrel at about 5.6 m are outside it,
    // yet both lie within 3 m of the near crate's middle. Moving any of them can make the test
    // pass for the wrong reason.
    BlastableObject& barrel = Explosive("Barrel", {0, 0, -3});
    InstantDestroy& near = Destructible("Crate Near", {3, 0, 0}, 3.0f);
    InstantDestroy& far = Destructible("Crate Far", {5.75f, 0, 0}, 3.0f);  // only in the near crate's reach
    BlastableObject& second = Explosive("Barrel Two", {5.75f, 0, 1.5f});
    // The near crate even looks for props, yet triggers none.
    near.enemyDamageMask = content::PropDamageMask() | engine::LayerMask::FromLayer(Layers::Blastable);
    StandInEnemyHitZone& byNearCrate = ZoneAt("By The Crate", 5.5f);  // outside the blast, inside the crate's
    // A counter and not a flag, so a crate that announced its destruction twice would be noticed.
    int destroyedNear = 0;
    near.onDestroyed.Subscribe([&destroyedNear] { ++destroyedNear; });

    barrel.Blast(HitAt(Vector3::Zero()), spawner);
    EXPECT_TRUE(near.HasTriggered());
    EXPECT_EQ(destroyedNear, 1);
    // One hit exactly: the blast itself ends 0.5 m short of this zone, so the damage can have come
    // from the crate alone.
    ASSERT_EQ(byNearCrate.hits().size(), 1u);
    EXPECT_FLOAT_EQ(byNearCrate.hits()[0].damage, near.instantDamage) << "no fall-off for a destructible";
    EXPECT_FALSE(far.HasTriggered()) << "a destructible never triggers another";
    EXPECT_FALSE(second.HasBlasted()) << "nor an explosive";
}

TEST_F(BlastTest, TheWholeObjectGoesAfterItsDelayUnlessResetFirst) {
    struct Case {
        float delay;
        bool reset;
        bool activeAfter;
    };
    // A negative delay leaves the object active for good, zero and one second switch it off, and a
    // reset within the second keeps it.
    for (const Case c :
         {Case{-1.0f, false, true}, Case{0.0f, false, false}, Case{1.0f, false, false}, Case{1.0f, true, true}}) {
        BlastableObject& barrel = Explosive("Barrel", {0, 0, -3});
        barrel.deactivateWholeObjectAfter = c.delay;
        barrel.Blast(HitAt(Vector3::Zero()), nullptr);
        // The colliders go off at once whatever the delay is; the delay concerns the whole object.
        EXPECT_FALSE(barrel._colliders.front()->enabled());
        if (c.reset) {
            barrel.ResetBlastable();
            EXPECT_TRUE(barrel.CanBlast());
            EXPECT_TRUE(barrel._colliders.front()->enabled());
        }
        // 70 frames are about 1.17 s, just past the longest delay, so a deactivation that the
        // reset failed to cancel would have happened by now.
        StepFrames(70);
        EXPECT_EQ(barrel.gameObject().activeSelf(), c.activeAfter) << c.delay << (c.reset ? " reset" : "");
        // The next case puts a barrel of the same name in the same place, so this one has to be
        // gone first.
        engine::DestroyImmediate(&barrel.gameObject());
    }
}

TEST_F(BlastTest, ABulletIntoTheBarrelTemplateTakesTheGroupWithIt) {
    Pooler& pool = BulletPool();
    GameObject* barrel =
        engine::Instantiate(content::kExplosiveBarrelTemplate, Vector3{0, -0.45f, 20}, engine::Quaternion::Identity());
    ASSERT_NE(barrel, nullptr);
    // The guards stand 1.5 m behind the barrel at x -1.5, -0.5, 0.5 and 1.5. Under the fall-off
    // tested above, 60 damage reaches about 2.67 m, and the outer guards are about 2.1 m from the
    // barrel's middle line.
    std::vector<StandInEnemyHitZone*> group;
    for (int i = 0; i < 4; ++i) {
        StandInTargetDef def;
        def.name = "Guard " + std::to_string(i);
        def.position = Vector3{-1.5f + static_cast<float>(i), 0.0f, 21.5f};
        def.health = 60.0f;
        group.push_back(&StandInEnemyHitZone::Create(def));
    }
    engine::Ref<PooledBullet> bullet = Fire(pool);
    ASSERT_TRUE(bullet);
    // A positive result means the bullet came back to its pool, so the blast is over when the
    // guards are checked.
    EXPECT_GT(FlyUntilReturned(*bullet), 0);
    for (StandInEnemyHitZone* guard : group) EXPECT_TRUE(guard->isDead()) << guard->gameObject().name;
    auto* blastable = barrel->GetComponent<BlastableObject>();
    ASSERT_NE(blastable, nullptr);
    EXPECT_TRUE(blastable->HasBlasted());
    // Intact should be inactive by now, so the search has to include inactive objects; otherwise
    // it would give null here.
    EXPECT_FALSE(engine::GameObject::Find("Explosive Barrel/Intact", true)->activeSelf());
    EXPECT_TRUE(engine::GameObject::Find("Explosive Barrel/Wrecked", true)->activeSelf());
}

TEST_F(BlastTest, AFadeMovesAlphaOnGameTimeAndADisableRestoresTheDefault) {
    auto material = engine::Material::Create("Glass", "Transparent");
    material->SetColor("_Color", engine::Color{1, 1, 1, 1});
    FadeMaterialAlpha* fade = nullptr;
    {
        engine::BuildScope scope;  // fields first, then created, as a template builds it
        GameObject& pane = MakeObject("Pane");
        pane.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(engine::MeshKind::Box), material);
        fade = &pane.AddComponent<FadeMaterialAlpha>();
        fade->defaultAlpha = 1.0f;
        fade->targetAlpha = 0.0f;
        fade->duration = 1.0f;
    }
    // 30 frames are half of the one-second fade, so alpha is near 0.5. The tolerance covers a
    // little under two frames at 1/60 each.
    StepFrames(30);
    ASSERT_TRUE(fade->material());
    EXPECT_NEAR(fade->material()->GetColor("_Color").a, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(material->GetColor("_Color").a, 1.0f) << "the shared material is untouched";
    // 70 frames in total overrun the duration, and alpha must stop at the target instead of
    // passing below zero.
    StepFrames(40);
    EXPECT_FLOAT_EQ(fade->material()->GetColor("_Color").a, 0.0f);
    // The default alpha is back at once, without stepping a frame.
    fade->SetEnabled(false);
    EXPECT_FLOAT_EQ(fade->material()->GetColor("_Color").a, 1.0f);
}

}  // namespace
}  // namespace game::testing
