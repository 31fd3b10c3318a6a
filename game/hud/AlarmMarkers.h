#pragma once
// AlarmMarkers: a small marker above each living enemy on screen, showing what it is doing: unaware (a grey
// dot), suspicious (a yellow diamond), alerted (an orange triangle), in cover (a blue square) or firing (a red
// cross). Each state has its own shape as well as its own colour, so the markers read without colour. Shown
// while the alarm-markers setting is on (it starts on). Enemies are looked up every rescanSeconds of real
// time; the markers follow them every frame, through the main camera, after every frame's updates.

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class TacEnemy;

enum class AlarmState { Unaware, Suspicious, Alerted, InCover, Firing };

class AlarmMarkers final : public engine::Behaviour {
public:
    struct Look {
        const char* sprite;
        engine::Color colour;
    };
    static constexpr std::array<const char*, 5> kSprites = {"builtin/circle", "builtin/diamond", "builtin/triangle",
                                                            "builtin/square", "builtin/cross"};

    AlarmMarkers() : Behaviour(engine::FrameHooks::LateUpdate) {}

    engine::Ref<engine::Camera> camera;        // the main camera when unset
    engine::Ref<engine::RectTransform> layer;  // full screen; markers are made below it; its own when unset
    float headroom = 2.3f;                     // m above the enemy's feet
    float size = 26.0f;                        // canvas px
    float rescanSeconds = 0.5f;

    static AlarmState StateOf(const TacEnemy& enemy);
    static Look LookOf(AlarmState state);

    // The markers shown last frame, with the state each shows (tests, screenshots).
    std::size_t shownCount() const;
    std::vector<AlarmState> shownStates() const;

protected:
    void LateUpdate() override;

private:
    engine::RectTransform* Marker(std::size_t index);
    void Rescan();

    std::vector<engine::Ref<TacEnemy>> _enemies;
    std::vector<engine::Ref<engine::RectTransform>> _markers;
    std::vector<AlarmState> _shown;
    float _nextScan = 0.0f;
};

}  // namespace game
