/*
 * Checks one encounter file against the layout of the same name and the maps that layout is played
 * on, and returns the number of errors. The structure pass goes first and gathers the enemy spawn
 * points and waves that the map passes need. Then, for each scene with a map file, a mesh is baked
 * from map and layout props together, points, routes and wave discs are tested on it, and prop
 * overlaps and lines of fire follow. One Reporter runs through all passes; warnings do not add to
 * its count.
 */
#include "content/enemies/EncounterCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/enemies/EnemyContentData.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/enemies/VanTemplate.h"
#include "content/level/LevelContent.h"
#include "content/level/LevelContentData.h"
#include "engine/assets/Assets.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"
#include "game/encounter/TacEnemyEncounterSpawner.h"
#include "game/encounter/TacSpawnPointRegistry.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/MissionData.h"

namespace content {

namespace {

namespace fs = std::filesystem;

// Both folders are relative to the asset root and end in a slash, because file names are appended
// to them directly.
constexpr const char* kLayoutFolder = "levels/layouts/";
constexpr const char* kMapFolder = "levels/maps/";
// How far a point may be from walkable ground and still count as on the mesh (m).
constexpr float kOnMeshTolerance = 1.0f;

// Files problems under one encounter and keeps the error count that becomes the check's result.
// Error and Warning build a new problem for that file; Forward passes on an existing one with its
// own file and field unchanged.
class Reporter {
public:
    explicit Reporter(std::string file) : _file(std::move(file)) {}
    void Error(std::string field, std::string message) {
        Report(engine::LogLevel::Error, std::move(field), std::move(message));
    }
    void Warning(std::string field, std::string message) {
        Report(engine::LogLevel::Warning, std::move(field), std::move(message));
    }
    void Forward(engine::AssetProblem problem) {
        // Errors found by the loader count like the check's own, so the result covers both.
        if (problem.level == engine::LogLevel::Error) ++_errors;
        engine::AssetProblems::Report(std::move(problem));
    }
    std::size_t errors() const { return _errors; }

private:
    void Report(engine::LogLevel level, std::string field, std::string message) {
        if (level == engine::LogLevel::Error) ++_errors;
        engine::AssetProblems::Report({level, _file, std::move(field), std::move(message)});
    }
    std::string _file;
    std::size_t _errors = 0;
};

// The layout, maps and missions an encounter is checked against have registered checks of their own: read
// here, their problems would be reported twice.
template <class T>
std::shared_ptr<T> LoadQuietly(const std::string& relativePath) {
    // Has to exist before the load starts, as it collects what is reported while it is alive.
    engine::AssetProblems quiet;
    return engine::Assets::Load<T>(relativePath);
}

// Callers nest this to build a field path: "encounter.parts" with 0 gives "encounter.parts[0]",
// and adding ".waveSpawns" with 2 gives "encounter.parts[0].waveSpawns[2]".
std::string Indexed(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

// Joins the known names with commas, so the error for a wrong name also shows the valid choices.
std::string TemplateList() {
    std::string list;
    for (const EnemyTemplateInfo& info : kEnemyTemplates) {
        if (!list.empty()) list += ", ";
        list += "'" + std::string(info.templateName) + "'";
    }
    return list;
}

// What the encounter asks of its points: which spawn points enemies stand on (not van points).
struct Usage {
    // May hold ids that no spawn point has. The map passes only use it to filter the real spawn
    // points, so such an id matches nothing there.
    std::set<std::string> enemyPoints;
    // Every wave with its field name, so its whole spawn disc can be checked against the mesh.
    std::vector<std::pair<std::string, const game::WaveSpawnData*>> waves;
    // Set by a single spawn with isDoubleKillOriented in whichever part; while it is false, each
    // captive gets a warning.
    bool hasDoubleKillEnemy = false;
};

void CheckTemplate(const std::string& name, const std::string& field, Reporter& report) {
    if (game::IsBlankId(name)) {
        report.Error(field, "no enemy template named");
    } else if (!IsEnemyTemplate(name)) {
        report.Error(field, "'" + name + "' is not an enemy template (" + TemplateList() + ")");
    }
}

// `known` must already hold the ids of all spawn points, or valid references would be reported. A
// blank id gets its own message, so one bad reference gives one error.
void CheckPointId(const std::string& id, const std::set<std::string>& known, const std::string& field,
                  Reporter& report) {
    if (game::IsBlankId(id)) {
        report.Error(field, "no spawn point named");
    } else if (!known.contains(id)) {
        report.Error(field, "no spawn point has the id '" + id + "'");
    }
}

// Checks what can be judged from the encounter data alone. Ids are gathered first, because the
// parts below are checked against them. A missing part, single spawn, wave or van entry is
// reported and skipped, so the rest of the file is still checked in the same run.
Usage CheckStructure(const LayoutEncounterData& data, Reporter& report) {
    Usage usage;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < data.spawnPoints.size(); ++i) {
        const std::string& id = data.spawnPoints[i].id;
        const std::string field = Indexed("spawnPoints", i) + ".id";
        if (game::IsBlankId(id)) {
            report.Error(field, "a spawn point needs an id");
        } else if (!ids.insert(id).second) {
            // insert fails when the id is already in the set. This stays a warning because
            // references to the id still resolve; the map passes search the list from the front
            // and stop at the first match.
            report.Warning(field, "repeats the id '" + id + "'; the first point with it is used");
        }
    }
    if (data.patrolPoints.size() == 1)
        report.Error("patrolPoints", "a patrol route of one point: give it at least two points, or none");

    const auto& parts = data.encounter.parts;
    if (parts.empty()) report.Error("encounter.parts", "the encounter has no parts: the layout has no enemies");
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const std::string partField = Indexed("encounter.parts", p);
        if (!parts[p]) {
            report.Error(partField, "missing part");
            continue;
        }
        const game::EncounterPart& part = *parts[p];
        // Counts the enemies the part brings in: one for each single spawn, the count of each wave
        // and one for each passenger. One single spawn, a wave of 4 and a van with 2 passengers
        // make 7. An entry with a wrong template name still counts, so a typo is not also reported
        // as an empty part.
        int spawned = 0;
        for (std::size_t i = 0; i < part.singleSpawns.size(); ++i) {
            const std::string field = Indexed(partField + ".singleSpawns", i);
            if (!part.singleSpawns[i]) {
                report.Error(field, "missing entry");
                continue;
            }
            CheckTemplate(part.singleSpawns[i]->enemyPrefab, field + ".enemyPrefab", report);
            CheckPointId(part.singleSpawns[i]->spawnPointId, ids, field + ".spawnPointId", report);
            usage.enemyPoints.insert(part.singleSpawns[i]->spawnPointId);
            ++spawned;
        }
        for (std::size_t i = 0; i < part.waveSpawns.size(); ++i) {
            const std::string field = Indexed(partField + ".waveSpawns", i);
            if (!part.waveSpawns[i]) {
                report.Error(field, "missing entry");
                continue;
            }
            const game::WaveSpawnData& wave = *part.waveSpawns[i];
            CheckTemplate(wave.enemyPrefab, field + ".enemyPrefab", report);
            CheckPointId(wave.centerPointId, ids, field + ".centerPointId", report);
            usage.enemyPoints.insert(wave.centerPointId);
            // Keeps a pointer into the encounter data, so `data` must outlive the returned Usage
            // and its waves must not be replaced meanwhile.
            usage.waves.emplace_back(field, &wave);
            if (wave.count <= 0) report.Error(field + ".count", "a wave needs at least one enemy");
            // A negative count adds nothing: with a count of -3 next to two single spawns the sum
            // stays 2, and the test for an empty part still works.
            spawned += std::max(wave.count, 0);
        }
        for (std::size_t i = 0; i < part.vanDrops.size(); ++i) {
            const std::string field = Indexed(partField + ".vanDrops", i);
            if (!part.vanDrops[i]) {
                report.Error(field, "missing entry");
                continue;
            }
            const game::VanDropSpawnData& drop = *part.vanDrops[i];
            if (!IsVanTemplate(drop.vanPrefab))
                report.Error(field + ".vanPrefab",
                             "'" + drop.vanPrefab + "' is not a van template ('" + std::string(kVanTemplate) + "')");
            // Van points are only checked for existence. They are left out of enemyPoints, so the
            // mesh and prop passes do not demand that a van's start, stop or path lies on walkable
            // ground.
            CheckPointId(drop.startPointId, ids, field + ".startPointId", report);
            CheckPointId(drop.stopPointId, ids, field + ".stopPointId", report);
            for (std::size_t k = 0; k < drop.pathPointIds.size(); ++k)
                CheckPointId(drop.pathPointIds[k], ids, Indexed(field + ".pathPointIds", k), report);
            for (std::size_t k = 0; k < drop.passengers.size(); ++k) {
                // An empty seat gives no report and adds nobody to the count, so a van with only
                // empty seats can still leave the part at zero.
                if (!drop.passengers[k]) continue;
                CheckTemplate(drop.passengers[k]->enemyPrefab, Indexed(field + ".passengers", k) + ".enemyPrefab",
                              report);
                ++spawned;
            }
        }
        if (spawned == 0) report.Error(partField, "the part '" + part.partName + "' spawns nobody");
        for (const auto& single : part.singleSpawns)
            if (single && single->isDoubleKillOriented) usage.hasDoubleKillEnemy = true;
    }
    // Comes after the loop over all parts, since the double-kill enemy a captive depends on may be
    // in the last of them.
    for (std::size_t c = 0; c < data.captives.size(); ++c) {
        if (data.captives[c].escapePoints.empty())
            report.Error(Indexed("captives", c) + ".escapePoints", "a captive needs a route to run");
        if (!usage.hasDoubleKillEnemy)
            report.Warning(Indexed("captives", c),
                           "no enemy is set up for the double kill (isDoubleKillOriented): "
                           "nothing sets the captive running");
    }
    return usage;
}

// ---- the maps a layout is played on ---------------------------------------------------------------------

std::map<std::string, std::shared_ptr<MapData>> MapsByScene() {
    std::map<std::string, std::shared_ptr<MapData>> maps;
    const fs::path folder = fs::path(engine::Assets::Root()) / kMapFolder;
    // With an error_code, a failed folder test comes back as a value and not as an exception. A
    // missing folder gives an empty result, and the caller then warns for each scene.
    std::error_code error;
    if (!fs::is_directory(folder, error)) return maps;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified, and emplace below keeps the first map it gets for a scene.
    // Sorting by path makes that choice the same on each machine when two files name the same
    // scene.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        auto map = LoadQuietly<MapData>(std::string(kMapFolder) + file.filename().string());
        // A map without a scene name cannot be matched to a level, so it is left out.
        if (!map->sceneName.empty()) maps.emplace(map->sceneName, map);
    }
    return maps;
}

// The map scene names the layout at `layoutFile` is played on, from the gameplay scene's lists.
std::set<std::string> ScenesForLayout(const std::string& layoutFile) {
    // A set, so a scene that several levels share is baked and checked once, and the scenes come
    // out in name order.
    std::set<std::string> scenes;
    const fs::path listFile = fs::path(engine::Assets::Root()) / kGameplayDataFile;
    if (!fs::exists(listFile)) return scenes;
    auto gameplay = LoadQuietly<GameplaySceneData>(kGameplayDataFile);

    // Adds the scenes of one mission's levels that `accept` lets through; levels without a scene
    // name are passed over. The defend mission accepts all its levels, the ordinary missions only
    // those whose place in the rotation falls on this layout.
    auto addMission = [&scenes](const std::string& file, auto accept) {
        if (file.empty()) return;
        auto mission = LoadQuietly<game::MissionDataSO>(file);
        for (const game::LevelData& level : mission->levels)
            if (accept(*mission, level) && !level.SceneName.empty()) scenes.insert(level.SceneName);
    };
    if (gameplay->defendLayout == layoutFile) {
        addMission(gameplay->defendMission, [](const game::MissionDataSO&, const game::LevelData&) { return true; });
        // The defend layout is tied to its own mission, so the rotation over the layout list is
        // not consulted for it.
        return scenes;
    }
    const auto found = std::find(gameplay->layouts.begin(), gameplay->layouts.end(), layoutFile);
    if (found == gameplay->layouts.end()) return scenes;
    const int layoutIndex = static_cast<int>(found - gameplay->layouts.begin());
    int entries = 0;
    // The playable count depends on the levels of all missions together and is needed to place
    // even the first level. That is why the missions are read once here for their sizes and again
    // below for their scenes.
    for (const std::string& file : gameplay->missions)
        entries += static_cast<int>(LoadQuietly<game::MissionDataSO>(file)->levels.size());
    const int count =
        game::GameplayLevelHandler::PlayableLevelCount(entries, static_cast<int>(gameplay->layouts.size()));
    for (const std::string& file : gameplay->missions) {
        addMission(file, [&](const game::MissionDataSO& mission, const game::LevelData& level) {
            // Turns a level number within a mission into one that runs through all missions, both
            // counted from 1: level 2 of mission 3 becomes 2 + 2 * kLevelsPerMission. The 1 taken
            // off below makes it an index from 0, comparable with layoutIndex.
            const int global =
                level.levelNumber + game::GameplayLevelHandler::kLevelsPerMission * (mission.missionNumber - 1);
            return game::GameplayLevelHandler::LoopedIndex(global - 1, count) == layoutIndex;
        });
    }
    return scenes;
}

// ---- navigation -----------------------------------------------------------------------------------------

// The prop's navigation box as the level builder gives it (primitive size times the prop's scale).
void AddProp(const PropData& prop, engine::NavMeshGeometry& geometry) {
    if (prop.navigation == PropNavigation::None) return;
    // With None already gone, whatever is not Walkable is cut out of the mesh as an obstacle.
    const engine::NavMeshArea area =
        prop.navigation == PropNavigation::Walkable ? engine::NavMeshArea::Walkable : engine::NavMeshArea::NotWalkable;
    engine::Vector3 size = prop.size;
    engine::Vector3 center = engine::Vector3::Zero();
    // A plane has no thickness to bake, so it becomes a slab 0.1 m thick whose centre is moved
    // down by half of that. The slab runs from -0.1 to 0 in the prop's own space, which keeps the
    // walkable top exactly at the plane's height.
    if (prop.shape == PropShape::Plane) {
        size = {prop.size.x, 0.1f, prop.size.z};
        center = {0.0f, -0.05f, 0.0f};
    }
    geometry.AddBox(engine::Matrix4x4::TRS(prop.position, prop.rotation, engine::Vector3::One()), center, size, area);
}

// True when the segment a-b passes through the prop's box (its solid props only: the ground planes and
// scenery without a collider let shots through). Cylinders, spheres and capsules count as their boxes.
bool SegmentHitsProp(engine::Vector3 a, engine::Vector3 b, const PropData& prop) {
    if (!prop.collider || prop.shape == PropShape::Plane) return false;
    // In the prop's own frame the turned box lies along the axes around the origin, so the loop
    // below can test one axis at a time.
    const engine::Quaternion toLocal = prop.rotation.Inverse();
    const engine::Vector3 from = toLocal * (a - prop.position);
    const engine::Vector3 to = toLocal * (b - prop.position);
    const float start[3] = {from.x, from.y, from.z};
    const float delta[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
    const float half[3] = {prop.size.x * 0.5f, prop.size.y * 0.5f, prop.size.z * 0.5f};
    // The share of the segment, 0 at a and 1 at b, that lies within the box on the axes tested so
    // far. Going from x = -4 to 4 against a half width of 1 gives t0 = 3/8 = 0.375 and t1 = 5/8 =
    // 0.625. Each further axis can only narrow this range; once it is empty, the segment misses.
    // Starting at 0 and 1 ignores hits beyond the two ends.
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // The segment runs parallel to these two faces, and dividing by such a small delta would
        // give useless values. Outside the faces it can never hit; between them this axis sets no
        // limit.
        if (std::abs(delta[axis]) < 1e-6f) {
            if (std::abs(start[axis]) > half[axis]) return false;
            continue;
        }
        float t0 = (-half[axis] - start[axis]) / delta[axis];
        float t1 = (half[axis] - start[axis]) / delta[axis];
        // When the segment runs towards the negative side it meets the positive face first, so the
        // two values arrive in reverse order.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Where an enemy in cover fires from: the muzzle of the enemy templates, turned towards the rifle.
engine::Vector3 MuzzleAt(engine::Vector3 cover, engine::Vector3 rifle) {
    // Height is left out, so the muzzle's forward reach is measured along the ground however high
    // the rifle stands.
    engine::Vector3 towards{rifle.x - cover.x, 0.0f, rifle.z - cover.z};
    const float length = towards.Magnitude();
    // With the rifle directly above or below the cover there is no direction to turn to. Skipping
    // the scaling avoids a division by zero and leaves the muzzle practically straight above the
    // cover point.
    if (length > 1e-4f) towards = towards * (kMuzzleForward / length);
    return {cover.x + towards.x, cover.y + kMuzzleHeight, cover.z + towards.z};
}

// Cover from which the rifle cannot be shot at: an enemy there hides for good.
void CheckLinesOfFire(const LayoutEncounterData& data, const LevelLayoutData& layout, const MapData& map,
                      const std::string& mapName, Reporter& report) {
    const engine::Vector3 rifle = layout.rifleSpot.position;
    for (std::size_t i = 0; i < data.coverPoints.size(); ++i) {
        const engine::Vector3 muzzle = MuzzleAt(data.coverPoints[i].position, rifle);
        // Stop short of the rifle: it stands on its own tower.
        const engine::Vector3 end = rifle + (muzzle - rifle).Normalized() * 1.0f;
        // Layout props are searched before map props and the first hit is kept, so each cover
        // point gives at most one warning per map, naming one prop.
        const PropData* blocker = nullptr;
        for (const PropData& prop : layout.props)
            if (!blocker && SegmentHitsProp(muzzle, end, prop)) blocker = &prop;
        for (const PropData& prop : map.environment)
            if (!blocker && SegmentHitsProp(muzzle, end, prop)) blocker = &prop;
        if (blocker)
            report.Warning(Indexed("coverPoints", i), "'" + blocker->name + "' on map '" + mapName +
                                                          "' stands between this cover and the rifle: an enemy "
                                                          "there cannot shoot back");
    }
}

// Every leg of the patrol route, the closing one included, is walked on the mesh: a leg with no complete path
// leaves the patrol pacing on a partial path.
void CheckRoute(const std::vector<EncounterPointData>& route, const engine::NavMesh& mesh, const std::string& onMap,
                Reporter& report) {
    // An empty route means no patrol, and a route of one point was already reported by
    // CheckStructure.
    if (route.size() < 2) return;
    engine::NavMeshPath path;
    for (std::size_t i = 0; i < route.size(); ++i) {
        // Wraps round to close the loop: with 4 points, i = 3 gives next = 0. With 2 points both
        // directions are tested.
        const std::size_t next = (i + 1) % route.size();
        engine::NavMeshHit from, to;
        if (!mesh.SamplePosition(route[i].position, from, kOnMeshTolerance) ||
            !mesh.SamplePosition(route[next].position, to, kOnMeshTolerance))
            continue;  // reported as off the mesh already
        // A path that is found but not Complete counts as a failure too, as it ends short of the
        // next point.
        if (!mesh.CalculatePath(from.position, to.position, path) || path.status != engine::NavMeshPathStatus::Complete)
            report.Error(Indexed("patrolPoints", i), "no complete path" + onMap + " from this patrol point to point " +
                                                         std::to_string(next) +
                                                         ": the patrol would pace on a "
                                                         "partial path");
    }
}

// The captive runs from where she stands through every escape point in turn: each leg needs a complete path.
void CheckCaptiveRoute(const CaptiveData& captive, std::size_t index, const engine::NavMesh& mesh,
                       const std::string& onMap, Reporter& report) {
    const std::string field = Indexed("captives", index);
    // The standing position goes in front, so legs[i] is escapePoints[i - 1], and the field names
    // below are shifted by one to match. Without escape points only the standing position is
    // tested; CheckStructure has reported the missing route.
    std::vector<engine::Vector3> legs{captive.position};
    legs.insert(legs.end(), captive.escapePoints.begin(), captive.escapePoints.end());
    engine::NavMeshPath path;
    engine::NavMeshHit from;
    if (!mesh.SamplePosition(legs[0], from, kOnMeshTolerance)) {
        report.Error(field + ".position", "the captive stands off the navigation mesh" + onMap);
        return;
    }
    for (std::size_t i = 1; i < legs.size(); ++i) {
        engine::NavMeshHit to;
        const std::string pointField = Indexed(field + ".escapePoints", i - 1);
        if (!mesh.SamplePosition(legs[i], to, kOnMeshTolerance)) {
            report.Error(pointField, "the escape point is off the navigation mesh" + onMap);
            // The route ends at its first problem, because the legs after it would start from a
            // point the captive cannot reach.
            return;
        }
        if (!mesh.CalculatePath(from.position, to.position, path) ||
            path.status != engine::NavMeshPathStatus::Complete) {
            report.Error(pointField, "no complete path" + onMap + " to this escape point from the one before");
            return;
        }
        // The next leg starts from the point found on the mesh and not from the authored one, so
        // the tested legs join up without gaps.
        from = to;
    }
}

// The whole disc a wave spawns in, not only its centre: the spawner takes a random point of the disc and moves
// it onto the mesh within its snap distance, so every part of the disc must snap to ground that is connected
// to the centre (a point inside a prop may otherwise land on the prop's roof, or stay inside it).
void CheckWaveArea(const LayoutEncounterData& data, const std::string& field, const game::WaveSpawnData& wave,
                   const engine::NavMesh& mesh, const std::string& onMap, Reporter& report) {
    const auto centre = std::find_if(data.spawnPoints.begin(), data.spawnPoints.end(),
                                     [&](const EncounterPointData& p) { return p.id == wave.centerPointId; });
    engine::NavMeshHit centreHit;
    if (centre == data.spawnPoints.end() || !mesh.SamplePosition(centre->position, centreHit, kOnMeshTolerance))
        return;                    // reported with the spawn points
    constexpr float kStep = 0.5f;  // m between the tested points
    const float radius = std::max(wave.radius, 0.0f);
    // Rounded up so the grid covers the whole disc: a radius of 1.2 gives ceil(2.4) = 3 steps,
    // with offsets from -1.5 to 1.5 on both axes. A radius of 0 gives 0 steps, and only the centre
    // is tested.
    const int steps = static_cast<int>(std::ceil(radius / kStep));
    engine::NavMeshPath path;
    for (int ix = -steps; ix <= steps; ++ix) {
        for (int iz = -steps; iz <= steps; ++iz) {
            engine::Vector3 offset{static_cast<float>(ix) * kStep, 0.0f, static_cast<float>(iz) * kStep};
            // Grid points just outside are pulled back onto the rim, since a plain grid would
            // leave its edge untested. With a radius of 1.2, (1.5, 0) becomes (1.2, 0), while
            // (1.5, 1.5) is about 2.12 away, beyond 1.7, and is skipped.
            if (offset.Magnitude() > radius) {
                if (offset.Magnitude() > radius + kStep) continue;
                offset = offset.Normalized() * radius;  // the rim itself
            }
            const engine::Vector3 point = centre->position + offset;
            engine::NavMeshHit hit;
            // The x and z of the failing point, rounded to whole metres, so the spot can be found
            // on the map without trying the whole disc.
            const std::string where = " (at " + std::to_string(static_cast<int>(std::lround(point.x))) + ", " +
                                      std::to_string(static_cast<int>(std::lround(point.z))) + ")";
            // Uses the spawner's own snap distance and not kOnMeshTolerance, so the test follows
            // along if the spawner's value changes.
            if (!mesh.SamplePosition(point, hit, game::TacEnemyEncounterSpawner::kWaveNavMeshSnap)) {
                report.Error(field + ".radius", "part of the wave's spawn area around '" + wave.centerPointId +
                                                    "' is off the navigation mesh" + onMap + where);
                // One error per wave and map is enough; a disc that hangs over an edge would
                // otherwise report dozens of grid points.
                return;
            }
            if (!mesh.CalculatePath(centreHit.position, hit.position, path) ||
                path.status != engine::NavMeshPathStatus::Complete) {
                report.Error(field + ".radius", "the wave's spawn area around '" + wave.centerPointId +
                                                    "' reaches ground cut off from its centre" + onMap + where +
                                                    ": an enemy spawned there is stuck");
                return;
            }
        }
    }
}

// ---- props against the map's ground and the spawn discs -------------------------------------------------

// A prop that stands in the way of someone walking: solid, and cut out of the navigation mesh.
bool Blocks(const PropData& prop) {
    // All three must hold: a prop with a collider whose navigation is None or Walkable does not
    // count as in the way.
    return prop.collider && prop.shape != PropShape::Plane && prop.navigation == PropNavigation::Obstacle;
}

// How far `point` lies outside the prop's footprint (its box turned with it, seen from above); 0 inside.
float DistanceToFootprint(const PropData& prop, engine::Vector3 point) {
    const engine::Vector3 local = prop.rotation.Inverse() * (point - prop.position);
    // Clamping each axis at zero lets one formula serve sides and corners. For a prop 2 by 2 m,
    // the local point (4, 0, 5) gives dx = 3, dz = 4 and a distance of 5; (4, 0, 0.5) gives dz = 0
    // and so 3, straight to the side. Height plays no part.
    const float dx = std::max(std::abs(local.x) - prop.size.x * 0.5f, 0.0f);
    const float dz = std::max(std::abs(local.z) - prop.size.z * 0.5f, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

// Every layout prop stands on the map's visible ground, and no enemy spawn point or wave disc reaches into a
// prop that blocks the way (an enemy placed there starts inside it, or is pushed out onto its far side).
void CheckPropsClear(const LayoutEncounterData& data, const Usage& usage, const LevelLayoutData& layout,
                     const std::string& layoutFile, const MapData& map, const std::string& onMap, Reporter& report) {
    // The bounds start inside out, so the first ground plane sets all four. If the map has no such
    // plane, minX stays above maxX and the loop over the layout props does not run, where
    // otherwise each prop would be reported.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const PropData& prop : map.environment) {
        if (prop.shape != PropShape::Plane || !prop.visible || prop.layer != "Ground") continue;
        minX = std::min(minX, prop.position.x - prop.size.x * 0.5f);
        maxX = std::max(maxX, prop.position.x + prop.size.x * 0.5f);
        minZ = std::min(minZ, prop.position.z - prop.size.z * 0.5f);
        maxZ = std::max(maxZ, prop.position.z + prop.size.z * 0.5f);
    }
    for (std::size_t i = 0; i < layout.props.size() && minX <= maxX; ++i) {
        const engine::Vector3 at = layout.props[i].position;
        // Only the prop's position is tested, so its edges may reach past the ground. The field
        // stays empty and the text names the layout file, because the Reporter files problems
        // under the encounter.
        if (at.x < minX || at.x > maxX || at.z < minZ || at.z > maxZ)
            report.Error("", layoutFile + " " + Indexed("props", i) + " '" + layout.props[i].name +
                                 "' stands outside the ground" + onMap);
    }
    // Points into the lists of the map and the layout, which must stay unchanged while this is in
    // use.
    std::vector<const PropData*> solid;
    for (const PropData& prop : map.environment)
        if (Blocks(prop)) solid.push_back(&prop);
    for (const PropData& prop : layout.props)
        if (Blocks(prop)) solid.push_back(&prop);
    for (std::size_t i = 0; i < data.spawnPoints.size(); ++i) {
        const EncounterPointData& point = data.spawnPoints[i];
        if (!usage.enemyPoints.contains(point.id)) continue;
        // The distance is never negative, so this catches points inside the footprint or exactly
        // on its edge.
        for (const PropData* prop : solid)
            if (DistanceToFootprint(*prop, point.position) <= 0.0f)
                report.Error(Indexed("spawnPoints", i),
                             "'" + point.id + "' lies inside the prop '" + prop->name + "'" + onMap);
    }
    for (const auto& entry : usage.waves) {
        const std::string& field = entry.first;
        const game::WaveSpawnData* wave = entry.second;
        const auto centre = std::find_if(data.spawnPoints.begin(), data.spawnPoints.end(),
                                         [wave](const EncounterPointData& p) { return p.id == wave->centerPointId; });
        if (centre == data.spawnPoints.end()) continue;  // reported with the references
        // Strictly less, so a disc of radius 2 may just touch a prop 2 m from its centre. With a
        // radius of 0 this never fires; the centre itself was tested above with the enemy points.
        for (const PropData* prop : solid)
            if (DistanceToFootprint(*prop, centre->position) < std::max(wave->radius, 0.0f))
                report.Error(field + ".radius", "the wave's spawn disc around '" + wave->centerPointId +
                                                    "' reaches into the prop '" + prop->name + "'" + onMap);
    }
}

void CheckNavigation(const LayoutEncounterData& data, const Usage& usage, const LevelLayoutData& layout,
                     const std::string& mapName, const MapData& map, Reporter& report) {
    // Map and layout props go into a single bake, since walkable ground and the obstacles on it
    // may come from either list. The map's props differ from scene to scene, so the mesh is built
    // anew on each call.
    engine::NavMeshGeometry geometry;
    for (const PropData& prop : map.environment) AddProp(prop, geometry);
    for (const PropData& prop : layout.props) AddProp(prop, geometry);
    const engine::NavMesh mesh = engine::NavMesh::Bake(geometry, engine::NavMeshBuildSettings{});
    const std::string onMap = " on map '" + mapName + "'";

    // Where enemies really start: the snapped positions of the spawn points that found the mesh.
    // Cover and patrol points are tested for reachability from these, so the list must be filled
    // before checkPoints runs.
    std::vector<engine::Vector3> starts;
    for (std::size_t i = 0; i < data.spawnPoints.size(); ++i) {
        const EncounterPointData& point = data.spawnPoints[i];
        if (!usage.enemyPoints.contains(point.id)) continue;  // van points lie on roads of their own
        engine::NavMeshHit hit;
        if (mesh.SamplePosition(point.position, hit, kOnMeshTolerance)) {
            starts.push_back(hit.position);
        } else {
            report.Error(Indexed("spawnPoints", i),
                         "'" + point.id + "' is off the navigation mesh" + onMap + ": no walkable ground within 1 m");
        }
    }

    engine::NavMeshPath path;
    auto checkPoints = [&](const std::vector<EncounterPointData>& points, const char* field, const char* what) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            engine::NavMeshHit hit;
            if (!mesh.SamplePosition(points[i].position, hit, kOnMeshTolerance)) {
                report.Error(Indexed(field, i), std::string(what) + " is off the navigation mesh" + onMap +
                                                    ": no walkable ground within 1 m");
                continue;
            }
            // One start with a complete path is enough; the check does not ask that enemies from
            // all spawn points can get there.
            bool reached = false;
            for (const engine::Vector3& start : starts) {
                if (mesh.CalculatePath(start, hit.position, path) &&
                    path.status == engine::NavMeshPathStatus::Complete) {
                    reached = true;
                    break;
                }
            }
            // Without any start on the mesh each point would look unreachable, which would bury
            // the real cause, the spawn points reported above.
            if (!reached && !starts.empty())
                report.Error(Indexed(field, i),
                             std::string(what) + " is unreachable" + onMap + ": no complete path from any spawn point");
        }
    };
    checkPoints(data.coverPoints, "coverPoints", "the cover point");
    checkPoints(data.patrolPoints, "patrolPoints", "the patrol point");
    // Follows the patrol point check, because CheckRoute skips legs with an end off the mesh and
    // relies on that end having been reported.
    CheckRoute(data.patrolPoints, mesh, onMap, report);
    for (std::size_t c = 0; c < data.captives.size(); ++c) CheckCaptiveRoute(data.captives[c], c, mesh, onMap, report);
    for (const auto& [field, wave] : usage.waves) CheckWaveArea(data, field, *wave, mesh, onMap, report);
}

}  // namespace

// Runs the passes in order and returns early, with the errors counted so far, when a later pass
// has nothing to work on: no usable data, no layout file or no scene.
std::size_t CheckLayoutEncounterFile(const std::string& relativePath) {
    Reporter report(engine::Assets::DisplayPath(relativePath));
    LayoutEncounterData data;
    bool readable = true;
    {
        engine::AssetProblems problems;
        readable = engine::Assets::LoadInto(data, relativePath);
        // Takes a copy and clears the collector before the problems are reported again through the
        // Reporter, which adds the errors among them to the result.
        std::vector<engine::AssetProblem> found = problems.Items();
        problems.Clear();
        for (engine::AssetProblem& problem : found) report.Forward(std::move(problem));
    }
    // Gives up only when neither parts nor spawn points came through. A file that loaded in part
    // is still checked, so its other mistakes show up in the same run.
    if (!readable && data.encounter.parts.empty() && data.spawnPoints.empty()) return report.errors();

    const Usage usage = CheckStructure(data, report);

    // The two files are paired by name alone: an encounter "some/folder/arena.json" belongs to
    // "levels/layouts/arena.json". This exact string is also what ScenesForLayout compares with
    // the gameplay lists, so those must spell the path the same way.
    const std::string layoutFile = std::string(kLayoutFolder) + fs::path(relativePath).stem().string() + ".json";
    if (!fs::exists(fs::path(engine::Assets::Root()) / layoutFile)) {
        report.Error("", "no layout " + engine::Assets::DisplayPath(layoutFile) + " for this encounter");
        return report.errors();
    }
    const std::set<std::string> scenes = ScenesForLayout(layoutFile);
    if (scenes.empty()) {
        report.Warning("", "the layout " + layoutFile + " is played on no map; its navigation is not checked");
        return report.errors();
    }
    // The layout is the same on all its maps, so it is loaded once, outside the loop.
    auto layout = LoadQuietly<LevelLayoutData>(layoutFile);
    const auto maps = MapsByScene();
    for (const std::string& scene : scenes) {
        const auto map = maps.find(scene);
        // A scene without a map file is skipped on its own; the remaining scenes are still
        // checked.
        if (map == maps.end()) {
            report.Warning("", "no map file names the scene '" + scene + "'; navigation there is not checked");
            continue;
        }
        CheckNavigation(data, usage, *layout, scene, *map->second, report);
        CheckPropsClear(data, usage, *layout, layoutFile, *map->second, " on map '" + scene + "'", report);
        CheckLinesOfFire(data, *layout, *map->second, scene, report);
    }
    // Errors add up over the maps: a spawn point that is off the mesh on two of them counts twice.
    return report.errors();
}

}  // namespace content
