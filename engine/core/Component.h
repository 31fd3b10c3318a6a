#pragma once
// Component: a part of one GameObject, owned by it and created only through GameObject::AddComponent.
// A component can reach its object, its transform and its siblings; lookups by type use dynamic_cast, so
// looking up an interface (a class the component also derives from) works.
//
// In the constructor of a component, gameObject() and transform() already answer (AddComponent announces
// the owner before constructing), but lifecycle work belongs in Awake (see Behaviour.h).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    inline Transform& transform() const;  // defined in GameObject.h
    // The object's name and tag.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    // True once Destroy was called on this component or its object (it still lives until the end of frame).
    bool destroyQueued() const;

    // First component of type T on the same object (in the order they were added), or nullptr.
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then the children depth first in sibling order; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then each ancestor; inactive objects only when asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

protected:
    Component();

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;

    GameObject* _gameObject;
    bool _destroyQueued = false;
    bool _destroying = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"  // the template members above are defined there
