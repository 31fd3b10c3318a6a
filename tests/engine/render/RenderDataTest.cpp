/*
 * Checks the data side of rendering without drawing anything: how materials, property blocks,
 * particle effects, volumes and quality settings store and resolve their values. The static calls
 * take no engine argument and work on the current Engine, which here is the fixture's member, so
 * it has to exist before a test body runs. Particle time moves only when a test calls Step, which
 * makes the frame counts exact. Wrong use is checked through the number of captured warnings and
 * errors.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSubsystem.h"

namespace engine {
namespace {

class RenderDataTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    Engine engine;  // 1/60 s frames
    LogCapture log;
};

TEST_F(RenderDataTest, SharedMaterialsInstanceCopiesAndMissingProperties) {
    auto body = Material::Create("Body", "Character");
    body->SetColor("_Color", Color::Red());
    MeshRenderer& a = GameObject::Create("A").AddComponent<MeshRenderer>(MeshRef::Named("enemy_body"), body);
    MeshRenderer& b = GameObject::Create("B").AddComponent<MeshRenderer>(MeshRef::Named("enemy_body"), body);

    body->SetFloat("_Glossiness", 0.5f);  // shared: both renderers see it
    EXPECT_FLOAT_EQ(b.sharedMaterial()->GetFloat("_Glossiness"), 0.5f);

    // The first call gives this renderer its own copy of the shared material and later calls
    // return that same copy. Changes to it must reach neither the original nor renderer b.
    auto own = a.GetInstanceMaterial();
    EXPECT_NE(own, body);
    EXPECT_EQ(a.GetInstanceMaterial(), own) << "one copy per slot";
    own->SetColor("_Color", Color::Red().WithAlpha(0.25f));
    own->EnableKeyword("_EMISSION");
    EXPECT_FLOAT_EQ(body->GetColor("_Color").a, 1.0f);
    EXPECT_FALSE(body->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(b.sharedMaterial(), body);

    EXPECT_FALSE(body->HasProperty("_Fade"));
    EXPECT_FLOAT_EQ(body->GetFloat("_Fade"), 0.0f);
    // A repeated read of the same missing property must not add a second warning.
    body->GetFloat("_Fade");
    body->SetFloat("_Color", 1.0f);  // a colour, not a float
    EXPECT_EQ(body->GetColor("_Color"), Color::Red());
    // One warning for "_Fade", although it was read twice, and one for writing a float to the
    // colour property.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'_Fade'"));
}

TEST_F(RenderDataTest, PropertyBlocksOverrideMaterialsPerRendererAndPerSlot) {
    auto skin = Material::Create("Skin");
    skin->SetFloat("_Fade", 1.0f);
    skin->SetColor("_Color", Color::White());
    auto gear = Material::Create("Gear");
    gear->SetFloat("_Fade", 1.0f);
    MeshRenderer& body = GameObject::Create("Body").AddComponent<MeshRenderer>();
    MeshRenderer& other = GameObject::Create("Other").AddComponent<MeshRenderer>();
    body.SetSharedMaterials({skin, gear});
    other.SetSharedMaterials({skin, gear});
    const int fade = MaterialPropertyId("_Fade");
    const int color = MaterialPropertyId("_Color");

    // The enemy fade: read each slot's block, write, put it back; the materials stay untouched.
    MaterialPropertyBlock block;
    for (std::size_t slot = 0; slot < body.materialCount(); ++slot) {
        // Reading the slot's block first keeps overrides it may already hold; writing back a new
        // block with only the fade in it would drop them.
        body.GetPropertyBlock(block, slot);
        block.SetFloat(fade, 0.25f);
        body.SetPropertyBlock(block, slot);
    }
    MaterialPropertyBlock whole;
    whole.SetFloat(fade, 0.75f);
    whole.SetColor(color, Color::Black());
    // Without a slot index the block applies to the whole renderer and ranks below the slot
    // blocks.
    body.SetPropertyBlock(whole);

    // Three values compete for the fade: 0.25 from the slot, 0.75 from the renderer and 1.0 from
    // the material.
    EXPECT_FLOAT_EQ(*body.ResolveFloat(0, fade), 0.25f) << "a slot's block beats the renderer's";
    EXPECT_FLOAT_EQ(*body.ResolveFloat(1, fade), 0.25f);
    // Slot 0's own block sets no colour, so the lookup falls through to the renderer's black
    // before it gets to the material's white.
    EXPECT_EQ(*body.ResolveColor(0, color), Color::Black()) << "the renderer's block beats the material";
    EXPECT_FLOAT_EQ(*other.ResolveFloat(0, fade), 1.0f);
    EXPECT_FLOAT_EQ(skin->GetFloat(fade), 1.0f);
    // Slot 1 uses gear, which has no "_Color", and this renderer has no blocks, so the result is
    // empty and not some default colour.
    EXPECT_FALSE(other.ResolveColor(1, color).has_value());
    EXPECT_TRUE(body.HasPropertyBlock());
    EXPECT_FALSE(other.HasPropertyBlock());

    // The valid slots are 0 and 1. The call is refused with an error.
    body.SetPropertyBlock(block, 2);  // no third slot
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(RenderDataTest, ParticleTimingOnGameTime) {
    // Built like a template: the settings are in place before the objects wake up.
    GameObject* flashObject = nullptr;
    ParticleEffect* effectPtr = nullptr;
    ParticleEffect* childPtr = nullptr;
    {
        BuildScope build;
        flashObject = &GameObject::Create("MuzzleFlash");
        effectPtr = &flashObject->AddComponent<ParticleEffect>();
        effectPtr->duration = 0.5f;
        effectPtr->emission.lifetime = 0.25f;
        effectPtr->playOnAwake = false;
        GameObjectDef childDef;
        childDef.name = "Sparks";
        childDef.parent = &flashObject->transform();
        childPtr = &GameObject::Create(childDef).AddComponent<ParticleEffect>();
        childPtr->playOnAwake = false;
    }
    GameObject& flash = *flashObject;
    ParticleEffect& effect = *effectPtr;
    ParticleEffect& child = *childPtr;
    EXPECT_FALSE(effect.isPlaying());

    effect.Play();  // children too
    EXPECT_TRUE(effect.isPlaying() && child.isPlaying());
    // 31 frames are about 0.517 s. Particles emitted just before 0.5 s live another 0.25 s, so the
    // effect still counts as playing until 0.75 s.
    engine.Step(31);  // past 0.5 s: emission over, the last particles still out
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FALSE(effect.isEmitting());
    // 46 frames in total are about 0.767 s, just past 0.5 + 0.25.
    engine.Step(15);
    EXPECT_FALSE(effect.isPlaying()) << "a one-shot effect ends when its particles have lived out";
    EXPECT_FALSE(effect.IsAlive());

    // Stop ends playing at once; particles already out live on for their lifetime.
    effect.loop = true;
    // Passing false leaves the child out, so only this effect plays.
    effect.Play(false);
    engine.Step(10);
    effect.Stop(false);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(effect.IsAlive());
    // A lifetime of 0.25 s is 15 frames; the sixteenth takes even a particle emitted right at the
    // stop past its end.
    engine.Step(16);
    EXPECT_FALSE(effect.IsAlive());

    // Slow motion slows it; playOnAwake plays on every enable; disabling clears.
    Time::SetTimeScale(0.1f);
    effect.loop = false;
    effect.playOnAwake = true;
    // Switching the object off and on again produces the enable that playOnAwake reacts to.
    flash.SetActive(false);
    flash.SetActive(true);
    EXPECT_TRUE(effect.isPlaying());
    // 60 frames are one second of real time but 0.1 s at this time scale, well short of the 0.5 s
    // duration.
    engine.Step(60);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_NEAR(effect.time(), 0.1f, 1e-4f);
    Time::SetTimeScale(1.0f);
    flash.SetActive(false);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(RenderDataTest, EngineWideSettingsVolumesAndQuality) {
    RenderSettings& settings = RenderSettings::Current();
    settings.ambientMode = AmbientMode::Flat;
    settings.ambientLight = Color::Gray();
    settings.ambientIntensity = 1.5f;
    RenderSettings::UpdateEnvironment();
    EXPECT_EQ(RenderSubsystem::Of(engine).renderSettings().ambientLight, Color::Gray());
    // One UpdateEnvironment call on a new engine brings the version to 1.
    EXPECT_EQ(RenderSettings::Current().environmentVersion, 1u);

    auto profile = PostProcessProfile::Create();
    GameObject& volumeObject = GameObject::Create("Cinematic Volume");
    PostProcessVolume& volume = volumeObject.AddComponent<PostProcessVolume>(profile);
    EXPECT_EQ(volume.TryGetEffect<DepthOfField>(), nullptr);
    // The effect is added after the volume was created, and the volume still finds it, because it
    // looks in the profile it shares and not in a copy.
    auto dof = profile->Add<DepthOfField>();
    EXPECT_EQ(volume.TryGetEffect<DepthOfField>(), dof);
    EXPECT_EQ(profile->Add<DepthOfField>(), dof) << "one effect per type";
    EXPECT_EQ(RenderSubsystem::Of(engine).volumes().size(), 1u);
    // The subsystem lists active volumes only, so switching the object off takes this one out.
    volumeObject.SetActive(false);
    EXPECT_TRUE(RenderSubsystem::Of(engine).volumes().empty());

    EXPECT_EQ(QualitySettings::Names(), (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
    QualitySettings::SetQualityLevel(0);
    EXPECT_FALSE(QualitySettings::Current().shadows);
    // Four levels give the indices 0 to 3; 7 is clamped to 3 with one warning.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

    // A fresh Engine starts from the defaults: nothing leaks between engines.
    {
        // Created while the fixture's engine is alive with Flat ambient and level 3. The static
        // calls now answer for the new engine, which shows its own defaults.
        Engine next;
        EXPECT_EQ(RenderSettings::Current().ambientMode, AmbientMode::Skybox);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    }
}

}  // namespace
}  // namespace engine
