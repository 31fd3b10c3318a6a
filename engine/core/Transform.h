#pragma once
// Transform: position, rotation and scale of a GameObject, and its place in the hierarchy. Every object has
// exactly one, created with it and destroyed with it. Children are kept in sibling order; the roots of a
// scene are ordered by the scene. Parent and children are borrowed pointers the engine keeps consistent:
// destroying an object destroys its children.
//
// Conventions: left-handed, +Y up, +Z forward, metres, degrees. World values are derived from the parent
// chain on demand and cached; lossyScale ignores the skew of rotated, non-uniformly scaled parents.
//
// Change tracking: every change of a local value, and every re-parenting, takes a fresh stamp from one
// process-wide increasing counter. changeStamp() is the largest stamp of the transform and its ancestors,
// so it moves whenever the world pose may have moved. A consumer (the physics sync) remembers
// Transform::CurrentStamp() when it syncs and later re-syncs exactly the transforms whose changeStamp() is
// greater. Cost: one walk up the parent chain. Which transforms moved at all is kept by the Engine's
// TransformMoves list, which every change enters (once until the list is drained).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class TransformMoves;

enum class Space { Self, World };

class Transform final : public Component {
public:
    // ---- local pose (relative to the parent) ----
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);  // normalised on the way in
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }  // degrees
    void SetLocalEulerAngles(Vector3 degrees);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // ---- world pose ----
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }  // degrees
    void SetEulerAngles(Vector3 degrees);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 lossyScale() const;
    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    // Turns the transform so +Z points along `direction` (ignored when zero).
    void SetForward(Vector3 direction);
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    // ---- conversions ----
    Vector3 TransformPoint(Vector3 localPoint) const;          // position, rotation and scale
    Vector3 TransformDirection(Vector3 localDirection) const;  // rotation only (length kept)
    Vector3 TransformVector(Vector3 localVector) const;        // rotation and scale
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;
    Vector3 InverseTransformVector(Vector3 worldVector) const;

    // ---- motion ----
    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 worldPoint, Vector3 axis, float degrees);
    // Turns +Z towards the point, with `worldUp` as the up hint. Nothing happens when the point is here.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up());

    // ---- hierarchy ----
    Transform* parent() const { return _parent; }
    // Re-parents (nullptr: becomes a root of its scene). With worldPositionStays the world pose is kept,
    // otherwise the local one. The object joins the parent's scene. Refused with a logged error (returns
    // false) when the parent is this transform or one of its descendants, or is being destroyed.
    // Activation follows: hooks run inside this call when activeInHierarchy changes.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    std::size_t childCount() const { return _children.size(); }
    // The child at `index` in sibling order; logged error and nullptr when out of range.
    Transform* GetChild(std::size_t index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // Position among the siblings (among the scene's roots for a root).
    std::size_t GetSiblingIndex() const;
    // Moves among the siblings; indexes past the end mean last.
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True when this is `ancestor` or below it.
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by a path of names relative to this transform ("Arm/Hand"); inactive ones included.
    // Empty segments are ignored; nullptr when nothing matches.
    Transform* Find(std::string_view path) const;

    // ---- change tracking ----
    std::uint64_t changeStamp() const;
    std::uint64_t localChangeStamp() const { return _localStamp; }
    // The newest stamp handed out so far (process-wide).
    static std::uint64_t CurrentStamp() { return s_stampCounter; }

    ~Transform() override;

private:
    friend class GameObject;
    friend class Engine;
    friend class TransformMoves;
    Transform();

    void Touch() {
        _localStamp = ++s_stampCounter;
        if (_movesIndex == kNotInMoves && _moves != nullptr) EnterMoves();
    }
    void EnterMoves();
    void Recompute() const;

    static constexpr std::uint32_t kNotInMoves = ~0u;

    static inline std::uint64_t s_stampCounter = 0;

    Vector3 _localPosition = Vector3::Zero();
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint64_t _localStamp = 0;
    TransformMoves* _moves = nullptr;         // the Engine's list of moved transforms
    std::uint32_t _movesIndex = kNotInMoves;  // place in it while entered
    bool _movesWatched = false;

    mutable std::uint64_t _cacheStamp = 0;  // changeStamp() the cache below was computed for
    mutable Matrix4x4 _localToWorld = Matrix4x4::Identity();
    mutable Quaternion _worldRotation = Quaternion::Identity();
    mutable Vector3 _lossyScale = Vector3::One();
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

// ---- hierarchy lookups of GameObject and Component (need both classes) ----

template <class T>
void GameObject::CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& out,
                                   bool firstOnly) {
    if (!includeInactive && !object._activeInHierarchy) return;
    for (const auto& component : object._components) {
        if (auto* found = dynamic_cast<T*>(component.get())) {
            out.push_back(found);
            if (firstOnly) return;
        }
    }
    for (Transform* child : object._transform->children()) {
        CollectInChildren(child->gameObject(), includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(*this, includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(*this, includeInactive, out, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = _transform; t != nullptr; t = t->parent()) {
        const GameObject& object = t->gameObject();
        if (!includeInactive && !object._activeInHierarchy) continue;
        if (T* found = object.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const Transform* t = _transform; t != nullptr; t = t->parent()) {
        const GameObject& object = t->gameObject();
        if (!includeInactive && !object._activeInHierarchy) continue;
        object.GetComponents(out);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& out) const {
    return _gameObject->TryGetComponent(out);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return _gameObject->GetComponentsInParent<T>(includeInactive);
}

}  // namespace engine
