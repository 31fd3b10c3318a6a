/*
 * Loads impact libraries and level layouts and builds the templates they name, so that authoring
 * mistakes come out as warnings before play. A checker resolves each template name against the
 * registry, then makes a temporary inactive copy through Inspected and examines its components.
 * Findings go through Warn and the checkers return 0, so none of them counts as an error. The
 * templates must be registered before the checks run, or their names are reported as missing.
 * Camera phases are set up in code rather than in a data file, so their check is attached to the
 * impact library's file.
 */
#include "content/EffectsDataCheck.h"

#include <memory>
#include <string>

#include "content/bullets/BulletContent.h"
#include "content/impacts/ImpactContent.h"
#include "content/level/LevelContentData.h"
#include "engine/assets/AssetProblems.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Format.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "game/blast/BlastableObject.h"
#include "game/blast/InstantDestroy.h"
#include "game/cinematic/CinematicBulletCams.h"
#include "game/impact/ImpactEffectLibrary.h"
#include "game/impact/ImpactSpawner.h"
#include "game/impact/PooledTimedDespawn.h"

namespace content {

namespace {

using engine::Concat;

std::size_t Warn(const std::string& where, const std::string& field, const std::string& message) {
    engine::AssetProblems::Report({engine::LogLevel::Warning, where, field, message});
    return 0;  // warnings, not errors
}

// A copy of the template for looking at, gone again when the holder goes. Null when it is not registered.
struct Inspected {
    // Tests the registry first, so an unknown name gives a null object instead of an attempt to
    // instantiate it; users must test object before reading it.
    explicit Inspected(const std::string& name)
        : object(engine::Templates::Has(name) ? engine::Instantiate(name) : nullptr) {
        if (object != nullptr) object->SetActive(false);
    }
    ~Inspected() {
        if (object != nullptr) engine::DestroyImmediate(object);
    }
    // The destructor destroys the object, so a second holder of the same pointer would destroy it
    // twice.
    Inspected(const Inspected&) = delete;
    Inspected& operator=(const Inspected&) = delete;
    engine::GameObject* object;
};

// The longest an effect's particles stay out after it is spawned, s.
float EffectLength(const engine::GameObject& root) {
    // Takes the longest effect in the tree, not the sum, since they play side by side. A delay of
    // 0.5 s, a duration of 1 s and a lifetime of 0.8 s give 2.3 s, because a particle emitted at
    // the very end still lives its full time. A looping effect gets 1e9 and so exceeds any real
    // limit; a tree without effects gives 0.
    float longest = 0.0f;
    for (const engine::ParticleEffect* effect : root.GetComponentsInChildren<engine::ParticleEffect>(true)) {
        const float emitting = effect->loop ? 1e9f : effect->startDelay + effect->duration;
        longest = std::max(longest, emitting + effect->emission.lifetime);
    }
    return longest;
}

std::size_t CheckLibrary(const std::string& file) {
    std::shared_ptr<game::ImpactEffectLibrary> library;
    {
        // The block closes before the first Warn, so only the load's reports are held back and
        // this check's own still get out.
        engine::AssetProblems quiet;  // the file's own problems are its schema check's to report
        library = engine::Assets::Load<game::ImpactEffectLibrary>(file);
    }
    const std::string where = engine::Assets::DisplayPath(file);
    bool hasDefault = false;
    for (std::size_t i = 0; i < library->entries.size(); ++i) {
        const game::ImpactEffectLibrary::Entry& entry = library->entries[i];
        const std::string at = Concat({"entries[", std::to_string(i), "]"});
        hasDefault = hasDefault || entry.surface == game::SurfaceType::Default;
        // Both names go through the same tests; field carries the schema's name for the one at
        // hand, so that the warning points at it.
        for (const auto& [name, field] :
             {std::pair{entry.impactEffect, "impactEffect"}, std::pair{entry.decal, "decal"}}) {
            // An empty name means the entry has no such effect, which is allowed.
            if (name.empty()) continue;
            if (!engine::Templates::Has(name)) {
                Warn(where, at + "." + field, Concat({"the template '", name, "' is not registered"}));
                // Without a template there is nothing to copy, so the tests below are skipped and
                // the name gets one warning only.
                continue;
            }
            Inspected copy(name);
            if (copy.object == nullptr) continue;
            if (copy.object->GetComponent<game::PooledTimedDespawn>() == nullptr)
                Warn(where, at + "." + field,
                     Concat({"the template '", name,
                             "' has no PooledTimedDespawn on its root: its copies never go back to the pool"}));
            // Only the impact effect is held to the spawner's lifetime; a decal's length is not
            // measured. The string_view makes this compare the text rather than two char pointers.
            if (std::string_view(field) == "impactEffect" &&
                EffectLength(*copy.object) > game::ImpactSpawner::kEffectLifetime)
                Warn(where, at + "." + field,
                     Concat({"the effect '", name, "' lasts longer than the 2 s it is given: it is cut off"}));
        }
        if (entry.surface == game::SurfaceType::Blast && !entry.decal.empty())
            Warn(where, at + ".decal",
                 "a Blast decal sits on the explosive's collider, which the blast may switch off with it");
    }
    // Judged after the whole list, so the Default entry may stand anywhere in it. An empty library
    // also ends here.
    if (!hasDefault) Warn(where, "entries", "no Default entry: surfaces without their own entry show nothing");
    return 0;
}

// Each BlastableObject and InstantDestroy in the template sits on an object with a collider of its own.
void CheckPropTemplate(const std::string& where, const std::string& field, const std::string& name) {
    Inspected copy(name);
    // Silent on an unknown template, because the caller has already warned about it.
    if (copy.object == nullptr) return;
    for (const game::BlastableObject* blastable : copy.object->GetComponentsInChildren<game::BlastableObject>(true)) {
        // GetComponent looks at the component's own object, so a collider on a parent or child
        // does not satisfy the rule.
        if (blastable->GetComponent<engine::Collider>() == nullptr)
            Warn(where, field,
                 Concat({"in '", name, "', the BlastableObject on '", blastable->gameObject().name,
                         "' does not sit on its collider's object: the rifle will not fire at it"}));
    }
    for (const game::InstantDestroy* destroy : copy.object->GetComponentsInChildren<game::InstantDestroy>(true)) {
        if (destroy->GetComponent<engine::Collider>() == nullptr)
            Warn(where, field,
                 Concat({"in '", name, "', the InstantDestroy on '", destroy->gameObject().name,
                         "' does not sit on its collider's object: no blast will ever trigger it"}));
    }
}

// Works entry by entry, so a template listed twice is built twice and its warnings appear under
// both indices.
std::size_t CheckLayoutTemplates(const std::string& file) {
    std::shared_ptr<LevelLayoutData> layout;
    {
        engine::AssetProblems quiet;
        layout = engine::Assets::Load<LevelLayoutData>(file);
    }
    const std::string where = engine::Assets::DisplayPath(file);
    for (std::size_t i = 0; i < layout->templates.size(); ++i) {
        const std::string field = Concat({"templates[", std::to_string(i), "].template"});
        const std::string& name = layout->templates[i].templateName;
        if (!engine::Templates::Has(name)) {
            Warn(where, field, Concat({"the template '", name, "' is not registered: nothing is placed"}));
            continue;
        }
        CheckPropTemplate(where, field, name);
    }
    return 0;
}

// Reads the phases from a built copy, which shows them as the template's builder left them.
// Templates that are not registered or carry no CinematicBulletCams are passed over without a
// warning.
void CheckCameraPhases() {
    for (std::string_view name : kBulletCameraTemplates) {
        Inspected copy{std::string(name)};
        if (copy.object == nullptr) continue;
        const auto* cams = copy.object->GetComponent<game::CinematicBulletCams>();
        if (cams == nullptr) continue;
        // Starts at 1 to compare each phase with its predecessor, so a list of none or one passes.
        // Equal values pass too. Progress values of 0, 0.6 and 0.5 warn once, at phases[2].
        for (std::size_t i = 1; i < cams->phases.size(); ++i) {
            if (cams->phases[i].atProgress < cams->phases[i - 1].atProgress)
                Warn(Concat({"template '", std::string(name), "'"}),
                     Concat({"phases[", std::to_string(i), "].atProgress"}),
                     "below the phase before it: phases are used in the order given, nothing sorts them");
        }
    }
}

}  // namespace

void RegisterEffectsDataChecks() {
    // Declares the type its files load as, which lets the schema check read them; CheckLibrary
    // then adds the rules a schema cannot express.
    engine::Assets::Register<game::ImpactEffectLibrary>("impacts/");
    engine::Assets::RegisterChecker("impacts/", CheckLibrary);
    engine::Assets::RegisterChecker("levels/layouts/", CheckLayoutTemplates);
    // Tied to one named file instead of a folder, so the phases are not checked again for every
    // library; the file's name is ignored.
    engine::Assets::RegisterChecker(std::string(kImpactLibraryFile), [](const std::string&) -> std::size_t {
        CheckCameraPhases();
        return 0;
    });
}

}  // namespace content
