/*
 * Works out a rotation per bone, and a hip height, from the states an Animator is playing.
 * PoseFromAnimator walks the layers, turns each state name into a PoseKind, samples it at the
 * state's time and folds the results together with BlendPoses. SamplePose builds on a few helpers
 * that express angles as swings, leans and spreads, so signs are settled in one place.
 * HumanBoneFromName is the separate entry that matches scene objects to the same bones. The
 * functions keep no state between calls, so equal input gives an equal pose.
 */
#include "app/desktop/HumanoidPose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/math/Vector3.h"

namespace desktop {

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Keeps letters and digits only, in lower case: "Upper-Arm_L" becomes "upperarml". The casts to
// unsigned char matter because isalnum and tolower are undefined for negative char values.
std::string Normalise(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool Contains(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

// A limb before its side is known; Sided joins the two.
enum class Limb { None, UpperArm, LowerArm, UpperLeg, LowerLeg };

// Compares the whole text, not a part of it, so "forearm" is not taken for "arm". The side must
// already be stripped by the caller.
Limb LimbFromCore(std::string_view core) {
    for (std::string_view n : {"upperarm", "armupper", "arm", "uparm"}) {
        if (core == n) return Limb::UpperArm;
    }
    for (std::string_view n : {"lowerarm", "armlower", "forearm", "lowarm"}) {
        if (core == n) return Limb::LowerArm;
    }
    for (std::string_view n : {"upperleg", "legupper", "thigh", "leg", "upleg"}) {
        if (core == n) return Limb::UpperLeg;
    }
    for (std::string_view n : {"lowerleg", "leglower", "shin", "calf", "lowleg"}) {
        if (core == n) return Limb::LowerLeg;
    }
    return Limb::None;
}

// LowerLeg and None both reach the final return, so callers must rule out None first or it comes
// back as a lower leg.
HumanBone Sided(Limb limb, bool left) {
    switch (limb) {
        case Limb::UpperArm:
            return left ? HumanBone::UpperArmLeft : HumanBone::UpperArmRight;
        case Limb::LowerArm:
            return left ? HumanBone::LowerArmLeft : HumanBone::LowerArmRight;
        case Limb::UpperLeg:
            return left ? HumanBone::UpperLegLeft : HumanBone::UpperLegRight;
        case Limb::LowerLeg:
        case Limb::None:
            break;
    }
    return left ? HumanBone::LowerLegLeft : HumanBone::LowerLegRight;
}

// A hanging limb's tip moves forward (+Z) by `degrees`; a positive turn about Right lifts +Y towards +Z,
// so a limb pointing down needs the negative one.
Quaternion SwingForward(float degrees) {
    // By this rule 90 degrees brings a hanging limb to point straight ahead, and a negative angle
    // swings it back.
    return Quaternion::AngleAxis(-degrees, Vector3::Right());
}
// An upright segment's top moves forward by `degrees`.
Quaternion LeanForward(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::Right());
}
// An arm's tip moves away from the body sideways by `degrees` (a positive turn about Forward moves a
// hanging tip towards +X, the right side).
Quaternion SpreadOut(float degrees, bool left) {
    return Quaternion::AngleAxis(left ? -degrees : degrees, Vector3::Forward());
}

// Replaces the rotation instead of adding to it, so the last Set for a bone wins. heightScale is
// left alone.
void Set(HumanoidPose& pose, HumanBone bone, Quaternion rotation) {
    pose[bone].rotation = rotation;
}

// `recoil` runs from 0 (steady aim) to 1 (full kick): the right upper arm goes from 85 to 95
// degrees and the chest leans back by up to 4. The left arm's spread of -20 is negative on
// purpose, as it turns the arm inwards across the body.
void ArmsAiming(HumanoidPose& pose, float recoil) {
    Set(pose, HumanBone::UpperArmRight, SwingForward(85.0f + 10.0f * recoil));
    Set(pose, HumanBone::LowerArmRight, SwingForward(5.0f));
    // The left hand reaches across to hold the fore-end.
    Set(pose, HumanBone::UpperArmLeft, SwingForward(80.0f + 10.0f * recoil) * SpreadOut(-20.0f, true));
    Set(pose, HumanBone::LowerArmLeft, SwingForward(20.0f));
    Set(pose, HumanBone::Chest, LeanForward(-4.0f * recoil));
    Set(pose, HumanBone::Head, LeanForward(6.0f));
}

// One cycle of phase is two steps. With Walk's numbers at phase 0.25, s is 1: the left thigh is 25
// degrees forward, the right 25 back, the right knee bends 8 + 25 * 1.2 = 38 and the left stays at
// 8. At 0.75 the sides swap. The constant 8 keeps the knees from locking straight.
void Stride(HumanoidPose& pose, float phase, float legSwing, float armSwing, float elbow) {
    const float s = std::sin(kTwoPi * phase);
    // Knees bend most while a leg swings through behind the body.
    const float bendLeft = 8.0f + legSwing * 1.2f * std::max(0.0f, -s);
    const float bendRight = 8.0f + legSwing * 1.2f * std::max(0.0f, s);
    Set(pose, HumanBone::UpperLegLeft, SwingForward(legSwing * s));
    Set(pose, HumanBone::UpperLegRight, SwingForward(-legSwing * s));
    // Negated because a knee folds the shin backwards, while the elbows below fold forwards with a
    // positive angle.
    Set(pose, HumanBone::LowerLegLeft, SwingForward(-bendLeft));
    Set(pose, HumanBone::LowerLegRight, SwingForward(-bendRight));
    // Each arm swings against the leg on its own side, hence the sign opposite to the thigh's.
    Set(pose, HumanBone::UpperArmLeft, SwingForward(-armSwing * s) * SpreadOut(5.0f, true));
    Set(pose, HumanBone::UpperArmRight, SwingForward(armSwing * s) * SpreadOut(5.0f, false));
    Set(pose, HumanBone::LowerArmLeft, SwingForward(elbow));
    Set(pose, HumanBone::LowerArmRight, SwingForward(elbow));
}

// The hips are left out, so an upper-body layer cannot change hip height or turn: a crouch below
// an aiming layer stays crouched.
bool IsUpperBody(int bone) {
    const auto b = static_cast<HumanBone>(bone);
    return b == HumanBone::Chest || b == HumanBone::Head || b == HumanBone::UpperArmLeft ||
           b == HumanBone::LowerArmLeft || b == HumanBone::UpperArmRight || b == HumanBone::LowerArmRight;
}

// A state without a pose gives the default one, which is the rest pose: identity rotations and
// full height.
HumanoidPose StatePose(const engine::AnimatorStateInfo& state, std::optional<PoseKind> kind) {
    return kind ? SamplePose(*kind, state.PoseTime()) : HumanoidPose{};
}

}  // namespace

std::optional<HumanBone> HumanBoneFromName(std::string_view name) {
    std::string n = Normalise(name);
    if (n.empty()) return std::nullopt;
    if (n == "hips" || n == "hip" || n == "pelvis") return HumanBone::Hips;
    if (n == "chest" || n == "spine" || n == "torso" || n == "upperchest" || n == "spine1") return HumanBone::Chest;
    if (n == "head") return HumanBone::Head;

    std::optional<bool> left;
    // Only the first occurrence of the word is removed, and "left" is looked for before "right".
    // "LeftThigh" leaves "thigh".
    for (auto [word, isLeft] : {std::pair{"left", true}, std::pair{"right", false}}) {
        if (std::size_t at = n.find(word); at != std::string::npos) {
            n.erase(at, std::string_view(word).size());
            left = isLeft;
            break;
        }
    }
    // A spelled-out side settles the matter: if the rest is no known limb, as in "Left Hand", the
    // single-letter forms are not tried.
    if (left) {
        Limb limb = LimbFromCore(n);
        if (limb == Limb::None) return std::nullopt;
        return Sided(limb, *left);
    }
    // A single-letter side, before or after the limb's name.
    if (n.size() > 1 && (n.back() == 'l' || n.back() == 'r')) {
        Limb limb = LimbFromCore(std::string_view(n).substr(0, n.size() - 1));
        if (limb != Limb::None) return Sided(limb, n.back() == 'l');
    }
    // "l_forearm" arrives as "lforearm" and matches here. A limb with no side at all, such as
    // "lowerleg", loses its l, matches nothing and ends as no bone.
    if (n.size() > 1 && (n.front() == 'l' || n.front() == 'r')) {
        Limb limb = LimbFromCore(std::string_view(n).substr(1));
        if (limb != Limb::None) return Sided(limb, n.front() == 'l');
    }
    return std::nullopt;
}

// The keywords are searched anywhere in the name and the first group that hits wins, so the order
// of the tests is part of the mapping. "CrouchAim" gives Aim and "CrouchWalk" gives Walk.
std::optional<PoseKind> PoseKindFromState(std::string_view stateName) {
    const std::string n = Normalise(stateName);
    if (n.empty() || n == "none" || n == "empty") return std::nullopt;
    auto any = [&](std::initializer_list<std::string_view> words) {
        return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return Contains(n, w); });
    };
    if (any({"death", "die", "dead", "knock", "fall"})) return PoseKind::Death;
    if (any({"shoot", "fire", "recoil"})) return PoseKind::Shoot;
    if (any({"aim"})) return PoseKind::Aim;
    if (any({"hit", "hurt", "flinch"})) return PoseKind::Hit;
    // "tocover" has to be tested before the "cover" of the crouch group, or "MoveToCover" would
    // crouch in place instead of running.
    if (any({"run", "sprint", "flee", "tocover"})) return PoseKind::Run;
    if (any({"walk", "patrol", "limp"})) return PoseKind::Walk;
    if (any({"crouch", "cover", "hide", "roll", "duck"})) return PoseKind::Crouch;
    // Tested last because "move" is vague: "CoverMove" has already become Crouch by now.
    if (any({"move"})) return PoseKind::Walk;
    // An unknown name still gets a pose. On a higher layer a settled Idle adds nothing, so such a
    // state does not disturb the layers below.
    return PoseKind::Idle;
}

// Bones a case does not set stay at rest. Time is clamped and not wrapped, so a looping state must
// pass its fraction within the cycle; the sine makes 0 and 1 meet without a jump. NaN or infinity
// counts as 0, since clamp would let a NaN through into every angle.
HumanoidPose SamplePose(PoseKind kind, float time) {
    const float t = std::isfinite(time) ? std::clamp(time, 0.0f, 1.0f) : 0.0f;
    HumanoidPose pose;
    switch (kind) {
        case PoseKind::Idle: {
            const float breath = std::sin(kTwoPi * t);
            Set(pose, HumanBone::Chest, LeanForward(1.0f * breath));
            Set(pose, HumanBone::UpperArmLeft, SpreadOut(6.0f, true));
            Set(pose, HumanBone::UpperArmRight, SpreadOut(6.0f, false));
            Set(pose, HumanBone::LowerArmLeft, SwingForward(8.0f));
            Set(pose, HumanBone::LowerArmRight, SwingForward(8.0f));
            break;
        }
        case PoseKind::Walk:
            Stride(pose, t, 25.0f, 20.0f, 15.0f);
            break;
        case PoseKind::Run:
            Stride(pose, t, 45.0f, 40.0f, 75.0f);
            // Stride does not set the chest, so this lean can be added after it.
            Set(pose, HumanBone::Chest, LeanForward(12.0f));
            break;
        case PoseKind::Crouch:
            // A still pose that ignores time. The hips drop to 62% of their height to go with the
            // folded legs: thighs 80 degrees forward and shins 105 back from them leave the shins
            // about 25 degrees behind vertical. Change these angles and the height together, or
            // the feet leave the ground.
            pose[HumanBone::Hips].heightScale = 0.62f;
            Set(pose, HumanBone::UpperLegLeft, SwingForward(80.0f));
            Set(pose, HumanBone::UpperLegRight, SwingForward(80.0f));
            Set(pose, HumanBone::LowerLegLeft, SwingForward(-105.0f));
            Set(pose, HumanBone::LowerLegRight, SwingForward(-105.0f));
            Set(pose, HumanBone::Chest, LeanForward(18.0f));
            Set(pose, HumanBone::UpperArmLeft, SwingForward(30.0f));
            Set(pose, HumanBone::UpperArmRight, SwingForward(30.0f));
            Set(pose, HumanBone::LowerArmLeft, SwingForward(45.0f));
            Set(pose, HumanBone::LowerArmRight, SwingForward(45.0f));
            break;
        case PoseKind::Aim:
            ArmsAiming(pose, 0.0f);
            break;
        case PoseKind::Shoot:
            // Full kick at the start, easing to none: halfway the right upper arm is at 90
            // degrees. At time 1 the pose equals Aim, so going back to aiming does not jump.
            ArmsAiming(pose, 1.0f - t);
            break;
        case PoseKind::Hit: {
            // Half a sine wave: 0 at the start, 1 in the middle with the chest thrown back 22
            // degrees, and 0 again at the end.
            const float jolt = std::sin(std::numbers::pi_v<float> * t);
            Set(pose, HumanBone::Chest, LeanForward(-22.0f * jolt));
            Set(pose, HumanBone::Head, LeanForward(-18.0f * jolt));
            Set(pose, HumanBone::UpperArmLeft, SpreadOut(25.0f * jolt, true));
            Set(pose, HumanBone::UpperArmRight, SpreadOut(25.0f * jolt, false));
            break;
        }
        case PoseKind::Death: {
            // Falls on its back over the first third of the state, then lies still.
            const float fall = std::min(1.0f, t * 3.0f);
            // At time 0.2 `fall` is 0.6, so the hips are at 0.49 of their height and tipped back
            // 51 degrees. From a third onwards they stay at 0.15 and 85 degrees. Turning the hips
            // lays down the bones that hang from them.
            pose[HumanBone::Hips].heightScale = 1.0f - 0.85f * fall;
            Set(pose, HumanBone::Hips, LeanForward(-85.0f * fall));
            Set(pose, HumanBone::UpperArmLeft, SpreadOut(60.0f * fall, true));
            Set(pose, HumanBone::UpperArmRight, SpreadOut(60.0f * fall, false));
            Set(pose, HumanBone::UpperLegLeft, SwingForward(10.0f * fall));
            Set(pose, HumanBone::Head, LeanForward(-10.0f * fall));
            break;
        }
    }
    return pose;
}

HumanoidPose BlendPoses(const HumanoidPose& a, const HumanoidPose& b, float t, bool upperBodyOnly) {
    // A weight that is not finite counts as 0, which returns `a` unchanged.
    const float k = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    HumanoidPose out = a;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        if (upperBodyOnly && !IsUpperBody(i)) continue;
        out.bones[i].rotation = Quaternion::Slerp(a.bones[i].rotation, b.bones[i].rotation, k);
        out.bones[i].heightScale = a.bones[i].heightScale + (b.bones[i].heightScale - a.bones[i].heightScale) * k;
    }
    return out;
}

HumanoidPose PoseFromAnimator(const engine::Animator& animator) {
    HumanoidPose pose;
    for (int layer = 0; layer < animator.layerCount(); ++layer) {
        const engine::AnimatorStateInfo current = animator.GetCurrentAnimatorStateInfo(layer);
        // An invalid state and one named "None" are treated alike: no kind, so the layer has
        // nothing of its own to show.
        std::optional<PoseKind> kind = current.IsValid() ? PoseKindFromState(current.name) : std::nullopt;
        HumanoidPose layerPose = StatePose(current, kind);
        bool shows = kind.has_value();
        if (animator.IsInTransition(layer)) {
            const engine::AnimatorStateInfo next = animator.GetNextAnimatorStateInfo(layer);
            std::optional<PoseKind> nextKind = next.IsValid() ? PoseKindFromState(next.name) : std::nullopt;
            // A side without a pose takes part as the rest pose, so fading from "None" to an
            // aiming state raises the arms from rest.
            layerPose = BlendPoses(layerPose, StatePose(next, nextKind), animator.GetTransitionProgress(layer));
            // One end of the cross-fade having a pose is enough for the layer to count.
            shows = shows || nextKind.has_value();
        }
        // The base layer is taken whole, without reading its weight, and even when it has no pose,
        // so higher layers have something to build on.
        if (layer == 0) {
            pose = layerPose;
        } else if (shows) {
            // Idle on an override layer means "nothing to add".
            if (kind == PoseKind::Idle && !animator.IsInTransition(layer)) continue;
            // Layers apply in rising order, each over the result so far: weight 1 replaces the
            // upper body, and 0 leaves it as it was. The Idle skip above holds only outside a
            // transition, so a fade between Idle and another pose still plays out.
            pose = BlendPoses(pose, layerPose, animator.GetLayerWeight(layer), true);
        }
    }
    return pose;
}

}  // namespace desktop
