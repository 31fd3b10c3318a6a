/*
 * Switches groups of scene objects by activation. Cameras and particles are indexed by the part's
 * enum value, with the whole group turned off before the chosen one goes on; rifle models are
 * matched by id instead.
 */
#include "game/menu/WeaponCamerasAndObjects.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
std::size_t Index(WeaponPart part) {
    return static_cast<std::size_t>(part);
}
}  // namespace

void WeaponCamerasAndObjects::SetMainCameraActive(bool active) {
    SetShown(MainCamera, active);
}

void WeaponCamerasAndObjects::ShowWeaponsTabCameraState() {
    SetMainCameraActive(true);
    for (const engine::Ref<engine::GameObject>& camera : weaponCameras) SetShown(camera, false);
}

void WeaponCamerasAndObjects::ShowPartCamera(WeaponPart part) {
    SetMainCameraActive(false);
    for (const engine::Ref<engine::GameObject>& camera : weaponCameras) SetShown(camera, false);
    // An index past the array turns nothing on; a negative value converts to a huge std::size_t
    // and fails the same test.
    if (Index(part) < weaponCameras.size()) SetShown(weaponCameras[Index(part)], true);
}

void WeaponCamerasAndObjects::ShowPartBlastParticle(WeaponPart part) {
    // The chosen burst goes off too, so buying the same part twice activates it afresh.
    for (const engine::Ref<engine::GameObject>& particle : weaponBlastParticle) SetShown(particle, false);
    if (Index(part) < weaponBlastParticle.size()) SetShown(weaponBlastParticle[Index(part)], true);
}

void WeaponCamerasAndObjects::UpdateSelectedWeaponObject(const std::string& weaponID) {
    // An unknown id hides every listed model.
    for (const WeaponObjectData& entry : weaponObjects) SetShown(entry.weaponObject, entry.weaponID == weaponID);
}

}  // namespace game
