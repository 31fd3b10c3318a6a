/*
 * Keeps an object's pose relative to its parent and derives world values on demand. Setters store
 * local values and finish with Touch(); world setters first convert through the parent's inverse.
 * World reads go through Recompute(), which takes the newest change stamp up the parent chain and
 * rebuilds the cached matrix, rotation and scale only when it differs from the cached one, so
 * moving a parent needs no walk over its children. An object is listed either in its parent's
 * children or in its scene's roots, and SetParent() moves it between those lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformMoves.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Example: world scale 2 under parent scale 4 gives local 0.5. A parent axis near 0 has no usable
// quotient, so the fallback is returned.
float SafeDivide(float value, float by, float fallback) {
    return std::fabs(by) > 1e-12f ? value / by : fallback;
}

}  // namespace

Transform::Transform() : Component() {
    // _moves is not set here when no Engine is current; the destructor tests for null, but
    // EnterMoves() does not, so it needs a transform made under an Engine.
    if (Engine* engine = Engine::TryCurrent()) _moves = &engine->transformMoves();
    Touch();
}

Transform::~Transform() {
    if (_moves != nullptr) _moves->Forget(*this);
}

void Transform::EnterMoves() {
    _moves->Enter(*this);
}

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    Touch();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Stored at unit length, so rounding errors from repeated turns don't build up.
    _localRotation = rotation.Normalized();
    Touch();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    Touch();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    SetLocalRotation(Quaternion::Euler(degrees));
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    _localPosition = position;
    _localRotation = rotation.Normalized();
    Touch();
}

// Example: own stamp 5, parent 9, grandparent 3 gives 9; a cache built at 5 is then stale though
// nothing local changed.
std::uint64_t Transform::changeStamp() const {
    std::uint64_t stamp = _localStamp;
    for (const Transform* t = _parent; t != nullptr; t = t->_parent) stamp = std::max(stamp, t->_localStamp);
    return stamp;
}

void Transform::Recompute() const {
    const std::uint64_t stamp = changeStamp();
    if (stamp == _cacheStamp) return;
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent != nullptr) {
        // The parent's accessors bring its own cache up to date first, so a stale chain is rebuilt
        // from the top down.
        _localToWorld = _parent->localToWorldMatrix() * local;
        _worldRotation = (_parent->rotation() * _localRotation).Normalized();
        // A per-axis product can't express the shear of a rotated child under an unevenly scaled
        // parent; there this is only an approximation of what the matrix does.
        _lossyScale = Vector3::Scale(_parent->lossyScale(), _localScale);
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _cacheStamp = stamp;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    Recompute();
    return _localToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().Inverse();
}

Vector3 Transform::position() const {
    return localToWorldMatrix().GetPosition();
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    Recompute();
    return _worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    // World is parent times local, so local is the parent's inverse times world: under a parent
    // turned 90 degrees about an axis, a world turn of 120 about it needs a local 30.
    SetLocalRotation(_parent != nullptr ? _parent->rotation().Inverse() * rotation : rotation);
}

void Transform::SetEulerAngles(Vector3 degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    if (_parent != nullptr) {
        SetLocalPositionAndRotation(_parent->InverseTransformPoint(position), _parent->rotation().Inverse() * rotation);
    } else {
        SetLocalPositionAndRotation(position, rotation);
    }
}

Vector3 Transform::lossyScale() const {
    Recompute();
    return _lossyScale;
}

void Transform::SetForward(Vector3 direction) {
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, Vector3::Up()));
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    return localToWorldMatrix().MultiplyPoint3x4(localPoint);
}
Vector3 Transform::TransformDirection(Vector3 localDirection) const {
    return rotation() * localDirection;
}
Vector3 Transform::TransformVector(Vector3 localVector) const {
    return localToWorldMatrix().MultiplyVector(localVector);
}
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    return worldToLocalMatrix().MultiplyPoint3x4(worldPoint);
}
Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
    return rotation().Inverse() * worldDirection;
}
Vector3 Transform::InverseTransformVector(Vector3 worldVector) const {
    return worldToLocalMatrix().MultiplyVector(worldVector);
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    // In Self space the delta is turned but not scaled, so its length is in world units either
    // way.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's; swapping the sides changes the result.
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(Vector3 worldPoint, Vector3 axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the pivot and turns the object by the same amount. Example: at
    // (2,0,0), 180 degrees about the vertical axis through the origin gives (-2,0,0).
    SetPositionAndRotation(worldPoint + turn * (position() - worldPoint), turn * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 direction = worldPoint - position();
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) {
    LookAt(target.position(), worldUp);
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return true;
    GameObject& object = gameObject();
    // IsChildOf() counts the transform itself, so this also refuses self-parenting. A loop would
    // make the walks up the parent chain endless.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("Cannot parent '" + object.name + "' under itself or one of its descendants");
        return false;
    }
    if (object._destroying || (newParent != nullptr && newParent->gameObject()._destroying)) {
        Log::Error("Cannot re-parent '" + object.name + "': an object involved is being destroyed");
        return false;
    }
    // Read while the old parent is still linked; after the switch these would be worked out from
    // the new one.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    // Leave the old place.
    if (_parent != nullptr) {
        std::erase(_parent->_children, this);
    } else {
        std::erase(object._scene->_roots, &object);
    }
    Engine& engine = Engine::Current();
    _parent = newParent;
    if (newParent != nullptr) {
        newParent->_children.push_back(this);
        Scene& target = newParent->gameObject().scene();
        if (&target != object._scene) engine.MoveToScene(object, target);
    } else {
        object._scene->_roots.push_back(&object);
    }

    // When false the local values are kept, so the object may jump in the world.
    if (worldPositionStays) {
        if (newParent != nullptr) {
            _localPosition = newParent->InverseTransformPoint(worldPosition);
            _localRotation = (newParent->rotation().Inverse() * worldRotation).Normalized();
            const Vector3 parentScale = newParent->lossyScale();
            _localScale = Vector3{SafeDivide(worldScale.x, parentScale.x, _localScale.x),
                                  SafeDivide(worldScale.y, parentScale.y, _localScale.y),
                                  SafeDivide(worldScale.z, parentScale.z, _localScale.z)};
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // Needed even when no local value changed. Example: own stamp 9, old parent 4, new parent 6:
    // the chain's maximum stays 9, and the cache built under the old parent would pass as current.
    Touch();
    engine.RefreshActive(object);
    return true;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent != nullptr) t = t->_parent;
    return *t;
}

Transform* Transform::GetChild(std::size_t index) const {
    if (index >= _children.size()) {
        Log::Error("GetChild(" + std::to_string(index) + ") on '" + name() + "' which has " +
                   std::to_string(_children.size()) + " children");
        return nullptr;
    }
    return _children[index];
}

std::size_t Transform::GetSiblingIndex() const {
    if (_parent != nullptr) {
        const auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<std::size_t>(it - _parent->_children.begin());
    }
    const auto& roots = gameObject()._scene->_roots;
    const auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return static_cast<std::size_t>(it - roots.begin());
}

namespace {
// The index counts in the list after the item is taken out. Example: in A B C D, moving A to 2
// leaves B C D and gives B C A D. Larger values are clamped to the end.
template <class T>
void MoveWithin(std::vector<T*>& items, T* item, std::size_t index) {
    const auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) return;
    items.erase(it);
    index = std::min(index, items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), item);
}
}  // namespace

void Transform::SetSiblingIndex(std::size_t index) {
    if (_parent != nullptr) {
        MoveWithin(_parent->_children, this, index);
    } else {
        MoveWithin(gameObject()._scene->_roots, &gameObject(), index);
    }
}

void Transform::SetAsLastSibling() {
    // The largest size_t, which MoveWithin() clamps to the last place.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

namespace {
// Matches one level of children per path part; an empty remainder means the current transform is
// the match. Siblings may share a name, so a failed branch moves on to the next: with two children
// named Arm, "Arm/Hand" finds the Hand under the second if the first has none. Repeated and
// trailing slashes are skipped.
Transform* FindPath(const Transform& from, std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return const_cast<Transform*>(&from);
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Transform* child : from.children()) {
        if (child->gameObject().name != head) continue;
        if (Transform* found = FindPath(*child, rest)) return found;
    }
    return nullptr;
}
}  // namespace

Transform* Transform::Find(std::string_view path) const {
    // An empty path gives null, while "/" reaches FindPath() and returns this transform.
    if (path.empty()) return nullptr;
    return FindPath(*this, path);
}

}  // namespace engine
