#pragma once
// GameObject: a named thing in a scene with a Transform (always present) and a list of owned components.
// Objects are owned by their Scene; they are made with GameObject::Create, Instantiate (templates) or a
// scene builder, and end with Destroy (at the end of the frame), DestroyImmediate, or the unloading of their
// scene. Keep Ref<GameObject> when the object may go away; a raw pointer or reference only within a call.
//
// activeSelf is the object's own flag; activeInHierarchy() is true when it and all its ancestors are
// active. Lifecycle hooks of its behaviours follow the rules in Behaviour.h.
//
// Lookup by name: GameObject::Find("Canvas/Menu/Play") walks a path of names from a root of any loaded
// scene or the persistent scene (a leading '/' is allowed); a name without '/' matches at any depth.
// Scenes are searched in load order, then the persistent scene; roots and children in sibling order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Scene;
class Transform;

// Creation parameters of a GameObject. `parent` is borrowed for the call only.
struct GameObjectDef {
    std::string name = "GameObject";
    bool active = true;
    Transform* parent = nullptr;  // nullptr: a root of the scene new objects go to (see Scene.h)
    Vector3 localPosition = Vector3::Zero();
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale = Vector3::One();
    int layer = 0;  // 0 to 31
    std::string tag = "Untagged";
};

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    // Creates an object in the current Engine (required; main thread only). When active and no builder is
    // running, its behaviours awaken as they are added. While the Engine shuts down creation is refused with a
    // logged error: the object handed back is inactive, in no scene's lists, never awakened, and deleted
    // before the subsystems go.
    static GameObject& Create(std::string name = "GameObject");
    static GameObject& Create(const GameObjectDef& def);

    ~GameObject() override;

    int layer() const { return _layer; }
    // 0 to 31; other values are refused with a logged error.
    void SetLayer(int layer);
    bool CompareTag(std::string_view otherTag) const { return tag == otherTag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Awake / OnEnable / OnDisable of this object and its descendants run inside this call.
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    // The scene that owns the object (the persistent scene after DontDestroyOnLoad).
    Scene& scene() const { return *_scene; }
    // True once Destroy was called (the object lives until the end of the frame).
    bool destroyQueued() const { return _destroyQueued; }

    // Constructs a T on this object. Awake / OnEnable run inside this call when the object is active
    // (unless a builder is running). A second Transform is refused at compile time. The reference is for
    // this call only (a component whose Awake destroys it at once is gone when this returns): keep a Ref.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;  // appends, allocation-free when out has room
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    std::size_t componentCount() const { return _components.size(); }
    // Component at `index` in the order added (0 is the Transform); nullptr when out of range.
    Component* GetComponentAt(std::size_t index) const;

    // See the class comment. Only objects active in the hierarchy unless includeInactive.
    static GameObject* Find(std::string_view pathOrName, bool includeInactive = false);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    friend class Scene;

    GameObject();
    Component& Attach(std::unique_ptr<Component> component);  // stores, then runs hooks when due
    void CheckAddComponent() const;                           // logs misuse (object being destroyed)
    static GameObject*& Constructing();                       // owner announced to Component()
    template <class T>
    static void CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& out, bool firstOnly);

    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    std::size_t _sceneIndex = 0;  // position in the scene's object list
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
    bool _destroying = false;
    bool _building = false;  // made by a builder that has not finished: hooks wait
};

// Destroys the object (with its children) or the component at the end of the frame, or after `delaySeconds`
// of game time. Destroying a Transform is refused with a logged error; nullptr is ignored.
void Destroy(Object* object, float delaySeconds = 0.0f);
template <class T>
void Destroy(const Ref<T>& object, float delaySeconds = 0.0f) {
    Destroy(static_cast<Object*>(object.Get()), delaySeconds);
}
// Destroys at once, hooks included. For tools and tests; game code uses Destroy. In debug builds, destroying
// an object (or a component) one of whose hooks or routines is running is refused with a logged error: that
// code would go on running on freed memory. Destructions asked for during a destruction wait until it is done.
void DestroyImmediate(Object* object);
// Moves a root object (with its children) to the persistent scene, so single scene loads keep it.
// Non-root objects are refused with a logged warning.
void DontDestroyOnLoad(GameObject* object);

// Defers the awakening of every object created while at least one BuildScope lives; when the outermost one
// ends, they are awakened in hierarchy order. Templates and scene builders use one; tests may too.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

// ---- inline members of Component (they need GameObject) -------------------------------------------------

// Inline: hot paths (physics sync, animators, steering) ask for it many times a frame.
inline Transform& Component::transform() const {
    return _gameObject->transform();
}

// ---- template members ------------------------------------------------------------------------------------

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
    CheckAddComponent();
    GameObject* previous = Constructing();
    Constructing() = this;
    std::unique_ptr<T> component(new T(std::forward<Args>(args)...));
    Constructing() = previous;
    T& result = *component;
    Attach(std::move(component));
    return result;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components)
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : _components)
        if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
}

}  // namespace engine

#include "engine/core/Transform.h"  // hierarchy lookups are defined there
