#pragma once
// HumanoidPose: how the desktop renderer poses a character from its animation controller. Characters are
// segmented mannequins: a hierarchy of bones (transforms at the joints) under the object that carries the
// Animator, each body segment a mesh hanging from its bone. The simulation never moves the bones (the
// engine's animation controller is a state graph without clips), so the renderer adds a rotation per bone
// at draw time, chosen from the playing state's name and normalised time. Game state is never touched:
// headless and desktop runs stay identical. A ragdoll disables the Animator; its bones then follow physics
// and are drawn as they are.
//
// Bones are recognised by name, case-insensitively and ignoring separators: "Hips"/"Pelvis", "Chest"/
// "Spine"/"Torso", "Head", and the limbs "UpperArm"/"Arm", "LowerArm"/"Forearm", "UpperLeg"/"Thigh"/"Leg",
// "LowerLeg"/"Shin"/"Calf", each with a side written as Left/Right or as an L/R prefix or suffix
// ("UpperArm_L", "LeftThigh", "l_forearm"). A bone's rest pose is its transform's local pose; rotations are
// applied in the bone's own frame, which a mannequin built upright facing +Z shares with its root.
//
// State names map to a pose by keyword (see PoseKindFromState). Layer 0 gives the whole body; higher layers
// (aiming, hit reactions) override the upper body by their weight; a cross-fade blends the two states.

#include <array>
#include <optional>
#include <string_view>

#include "engine/math/Quaternion.h"

namespace engine {
class Animator;
}

namespace desktop {

enum class HumanBone {
    Hips,
    Chest,
    Head,
    UpperArmLeft,
    LowerArmLeft,
    UpperArmRight,
    LowerArmRight,
    UpperLegLeft,
    LowerLegLeft,
    UpperLegRight,
    LowerLegRight,
    Count,
};
inline constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

enum class PoseKind { Idle, Walk, Run, Crouch, Aim, Shoot, Hit, Death };

// The bone an object name stands for, or none.
std::optional<HumanBone> HumanBoneFromName(std::string_view name);

// The pose a state name shows; none for empty states of override layers ("None", "Empty", "").
std::optional<PoseKind> PoseKindFromState(std::string_view stateName);

struct BonePose {
    engine::Quaternion rotation = engine::Quaternion::Identity();  // after the rest rotation, in the bone frame
    float heightScale = 1.0f;  // scales the rest local height (hips only: crouching, lying)
};

struct HumanoidPose {
    std::array<BonePose, kHumanBoneCount> bones{};

    const BonePose& operator[](HumanBone bone) const { return bones[static_cast<int>(bone)]; }
    BonePose& operator[](HumanBone bone) { return bones[static_cast<int>(bone)]; }
};

// The pose of `kind` at `time`: the fraction 0..1 of a cycle for looping states, the progress through the
// state for one-off ones (shoot, hit, death).
HumanoidPose SamplePose(PoseKind kind, float time);

// Per bone: a slerp of the rotations and a lerp of the heights, t clamped to 0..1. `upperBodyOnly` leaves the
// hips and legs at a.
HumanoidPose BlendPoses(const HumanoidPose& a, const HumanoidPose& b, float t, bool upperBodyOnly = false);

// The pose the animator's layers show right now.
HumanoidPose PoseFromAnimator(const engine::Animator& animator);

}  // namespace desktop
