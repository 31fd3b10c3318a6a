#pragma once
// WeaponCamerasAndObjects: the arsenal's 3D view: one model per rifle (only the shown one visible), the main
// camera and a close-up camera per part, switched by activation, and a burst of particles per part played when
// an upgrade is bought. Every reference is a scene object of the menu (not owned); a missing one is skipped.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/state/WeaponPart.h"

namespace engine {
class GameObject;
}

namespace game {

class ArsenalHandler;

struct WeaponObjectData {
    std::string weaponID;
    engine::Ref<engine::GameObject> weaponObject;
};

class WeaponCamerasAndObjects final : public engine::Behaviour {
public:
    WeaponCamerasAndObjects() : Behaviour(engine::FrameHooks::None) {}

    std::vector<WeaponObjectData> weaponObjects;
    engine::Ref<engine::GameObject> MainCamera;
    // By part, in WeaponPart order (Barrel, Magazine, Body, Ammo, Scope, Stock).
    std::array<engine::Ref<engine::GameObject>, WeaponPartCount> weaponCameras;
    std::array<engine::Ref<engine::GameObject>, WeaponPartCount> weaponBlastParticle;
    engine::Ref<ArsenalHandler> arsenalHandler;

    void SetMainCameraActive(bool active);
    // Main camera on, every part camera off.
    void ShowWeaponsTabCameraState();
    // Main camera and every other part camera off, that part's camera on.
    void ShowPartCamera(WeaponPart part);
    // Every part's particles off, that part's on (activation plays them).
    void ShowPartBlastParticle(WeaponPart part);
    // Only the model of `weaponID` shown.
    void UpdateSelectedWeaponObject(const std::string& weaponID);
};

}  // namespace game
