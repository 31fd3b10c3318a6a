/*
 * Builds tweens that each drive one property of a Transform. The public functions differ only in
 * the pair of small functions they pass to Make, one reading the property and one writing it. Make
 * wraps the pair in closures over a checked handle and gives them to the current TweenSystem,
 * which from then on does the timing and calls them.
 */
#include "engine/tween/TransformTweens.h"

namespace engine::Tweens {

namespace {

// The transform is reached through a checked handle: the tween may outlive it by a frame.
template <class T, class Read, class Write>
Tween Make(Transform& transform, T to, float duration, const TweenSettings& settings, Read read, Write write) {
    TweenSystem* system = TweenSystem::Current();
    // Current has already logged the reason, so the caller just gets an empty handle, on which
    // later calls do nothing.
    if (system == nullptr) return Tween();
    const Ref<Transform> ref(transform);
    // The last argument makes the transform the tween's target, so the system's link check ends
    // the tween once the transform is destroyed.
    return system->To<T>([ref, read]() { return ref ? read(*ref.Get()) : T{}; },
                         [ref, write](T value) {
                             // The handle is resolved anew for each value; a write after
                             // destruction is dropped instead of reaching a dangling reference.
                             if (Transform* t = ref.Get()) write(*t, value);
                         },
                         to, duration, settings, Ref<Object>(&transform));
}

}  // namespace

Tween Position(Transform& transform, Vector3 to, float duration, const TweenSettings& settings) {
    return Make<Vector3>(
        transform, to, duration, settings, [](const Transform& t) { return t.position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

Tween LocalPosition(Transform& transform, Vector3 to, float duration, const TweenSettings& settings) {
    return Make<Vector3>(
        transform, to, duration, settings, [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
}

Tween Rotation(Transform& transform, Quaternion to, float duration, const TweenSettings& settings) {
    return Make<Quaternion>(
        transform, to, duration, settings, [](const Transform& t) { return t.rotation(); },
        [](Transform& t, Quaternion q) { t.SetRotation(q); });
}

Tween LocalRotation(Transform& transform, Quaternion to, float duration, const TweenSettings& settings) {
    return Make<Quaternion>(
        transform, to, duration, settings, [](const Transform& t) { return t.localRotation(); },
        [](Transform& t, Quaternion q) { t.SetLocalRotation(q); });
}

// Works on a Vector3 because a quaternion cannot tell 720 degrees from 0 and would lose whole
// turns.
Tween LocalEulerAngles(Transform& transform, Vector3 toDegrees, float duration, const TweenSettings& settings) {
    return Make<Vector3>(
        transform, toDegrees, duration, settings, [](const Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); });
}

Tween LocalScale(Transform& transform, Vector3 to, float duration, const TweenSettings& settings) {
    return Make<Vector3>(
        transform, to, duration, settings, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

// The start is still read per axis: a scale of (1, 2, 3) with uniform 2 ends at (2, 2, 2).
Tween LocalScale(Transform& transform, float uniform, float duration, const TweenSettings& settings) {
    return LocalScale(transform, Vector3{uniform, uniform, uniform}, duration, settings);
}

}  // namespace engine::Tweens
