/*
 * Assembles game objects, finds them again by walking the hierarchy, and screens destruction
 * requests before the Engine carries them out. Creation builds the object and its Transform
 * locally, then gives ownership away through RegisterObject, so everything returned from here is
 * borrowed. Searches keep no index: they visit the roots of the loaded scenes, then of the
 * persistent scene, so their cost grows with the number of objects. Without a current Engine the
 * searches come back empty, whereas the other operations go through Engine::Current().
 */
#include "engine/core/GameObject.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// The parts are views into `path`, so its characters must outlive the result. Empty parts are
// dropped: "/Canvas//Menu/" gives "Canvas" and "Menu".
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = path.find('/', start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (!part.empty()) parts.push_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Matches parts[index...] below `object` (which matched parts[index - 1]), first match in sibling order.
GameObject* MatchPath(GameObject& object, const std::vector<std::string_view>& parts, std::size_t index,
                      bool includeInactive) {
    if (index == parts.size()) return (includeInactive || object.activeInHierarchy()) ? &object : nullptr;
    for (Transform* child : object.transform().children()) {
        GameObject& candidate = child->gameObject();
        if (candidate.name != parts[index]) continue;
        // Skipping here prunes the whole subtree, since nothing below an inactive object is active
        // in the hierarchy.
        if (!includeInactive && !candidate.activeInHierarchy()) continue;
        // A dead end does not stop the search: with two siblings named "Menu", the second is tried
        // when the first has no "Play" below it.
        if (GameObject* found = MatchPath(candidate, parts, index + 1, includeInactive)) return found;
    }
    return nullptr;
}

// Tests a parent before its children and finishes one child's subtree before the next sibling.
// Recursion is as deep as the hierarchy.
template <class F>
GameObject* FindDepthFirst(GameObject& object, const F& match) {
    if (match(object)) return &object;
    for (Transform* child : object.transform().children())
        if (GameObject* found = FindDepthFirst(child->gameObject(), match)) return found;
    return nullptr;
}

template <class F>
void VisitDepthFirst(GameObject& object, const F& visit) {
    visit(object);
    for (Transform* child : object.transform().children()) VisitDepthFirst(child->gameObject(), visit);
}

}  // namespace

// One unlocked pointer shared by Create and AddComponent, which set it around `new` so that the
// component's constructor can learn its owner.
GameObject*& GameObject::Constructing() {
    static GameObject* constructing = nullptr;
    return constructing;
}

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string objectName) {
    GameObjectDef def;
    def.name = std::move(objectName);
    return Create(def);
}

GameObject& GameObject::Create(const GameObjectDef& def) {
    ENGINE_ASSERT_MAIN_THREAD("GameObject::Create");
    Engine& engine = Engine::Current();
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameObject> object(new GameObject());
    object->name = def.name;
    object->tag = def.tag;
    // Goes through the range check: a def.layer of 40 is logged and the object keeps layer 0. The
    // name is set first because that message quotes it.
    object->SetLayer(def.layer);
    // Written directly because SetActive would refresh an object that has no Transform and is not
    // registered yet.
    object->_activeSelf = def.active;

    // Saved and restored because creations can nest: a component constructor that creates another
    // object must find its own owner announced again afterwards.
    GameObject* previous = Constructing();
    Constructing() = object.get();
    std::unique_ptr<Transform> transform(new Transform());
    Constructing() = previous;
    transform->_localPosition = def.localPosition;
    transform->_localRotation = def.localRotation.Normalized();
    transform->_localScale = def.localScale;
    object->_transform = transform.get();
    // Has to be the first component added, as index 0 is promised to be the Transform.
    object->_components.push_back(std::move(transform));

    // Taken before the move, which leaves `object` null.
    GameObject& result = *object;
    engine.RegisterObject(std::move(object), def.parent);
    return result;
}

void GameObject::SetLayer(int newLayer) {
    if (newLayer < 0 || newLayer > 31) {
        Log::Error("Layer of '" + name + "' must be 0 to 31, got " + std::to_string(newLayer));
        return;
    }
    _layer = newLayer;
}

// Setting the current value again does nothing, so no refresh runs. The flag changes before
// RefreshActive, which receives only the object and must read the new state from it.
void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Engine::Current().RefreshActive(*this);
}

Component* GameObject::GetComponentAt(std::size_t index) const {
    return index < _components.size() ? _components[index].get() : nullptr;
}

void GameObject::CheckAddComponent() const {
    if (_destroying) Log::Warning("AddComponent on '" + name + "' while it is being destroyed");
}

// The component is stored before the Engine is told, so hooks run from there can already find it
// with GetComponent.
Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& result = *component;
    _components.push_back(std::move(component));
    Engine::Current().ComponentAttached(result);
    return result;
}

GameObject* GameObject::Find(std::string_view pathOrName, bool includeInactive) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr || pathOrName.empty()) return nullptr;
    std::vector<Scene*> scenes;
    for (const auto& scene : engine->_scenes) scenes.push_back(scene.get());
    scenes.push_back(engine->_persistent.get());

    if (pathOrName.find('/') != std::string_view::npos) {
        const std::vector<std::string_view> parts = SplitPath(pathOrName);
        // A path made only of slashes has no parts, and parts[0] below would be out of range.
        if (parts.empty()) return nullptr;
        for (Scene* scene : scenes) {
            for (GameObject* root : scene->roots()) {
                if (root->name != parts[0]) continue;
                if (!includeInactive && !root->activeInHierarchy()) continue;
                // The root already matched parts[0], so matching goes on at index 1. For "/Canvas"
                // that equals the size and the root itself is returned.
                if (GameObject* found = MatchPath(*root, parts, 1, includeInactive)) return found;
            }
        }
        return nullptr;
    }
    const auto match = [&](GameObject& object) {
        return object.name == pathOrName && (includeInactive || object.activeInHierarchy());
    };
    for (Scene* scene : scenes)
        for (GameObject* root : scene->roots())
            if (GameObject* found = FindDepthFirst(*root, match)) return found;
    return nullptr;
}

// Inactive objects are never returned. Unlike in Find, an empty argument is not turned away: it
// matches objects whose tag is empty.
GameObject* GameObject::FindWithTag(std::string_view wanted) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return nullptr;
    const auto match = [&](GameObject& object) { return object.tag == wanted && object.activeInHierarchy(); };
    for (const auto& scene : engine->_scenes)
        for (GameObject* root : scene->roots())
            if (GameObject* found = FindDepthFirst(*root, match)) return found;
    for (GameObject* root : engine->_persistent->roots())
        if (GameObject* found = FindDepthFirst(*root, match)) return found;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view wanted) {
    std::vector<GameObject*> found;
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return found;
    const auto visit = [&](GameObject& object) {
        if (object.tag == wanted && object.activeInHierarchy()) found.push_back(&object);
    };
    for (const auto& scene : engine->_scenes)
        for (GameObject* root : scene->roots()) VisitDepthFirst(*root, visit);
    for (GameObject* root : engine->_persistent->roots()) VisitDepthFirst(*root, visit);
    return found;
}

void Destroy(Object* object, float delaySeconds) {
    if (object == nullptr) return;
    // Tested at run time because the caller may hold the Transform as a plain Object or Component
    // pointer. Its GameObject keeps a raw pointer to it for life, which would dangle.
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Error("A Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    Engine::Current().QueueDestroy(*object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Error("A Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    Engine& engine = Engine::Current();
#ifndef NDEBUG
    // The hook or routine would go on running on freed memory when it returns; release builds trust the caller.
    if (engine.RunningOnStack(*object)) {
        const auto* gameObject = dynamic_cast<const GameObject*>(object);
        // The static_cast relies on every Object being either a GameObject or a Component; a third
        // kind would need its own branch here.
        const std::string& name = gameObject != nullptr ? gameObject->name : static_cast<Component*>(object)->name();
        Log::Error("DestroyImmediate of '" + name + "' refused: one of its hooks or routines is running; use Destroy");
        return;
    }
#endif
    engine.DestroyNow(*object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    if (object->transform().parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only applies to root objects; '" + object->name + "' has a parent");
        return;
    }
    Engine::Current().MakePersistent(*object);
}

// Each scope pairs one BeginBuild with one EndBuild, so nested scopes must balance. Both look up
// the current Engine, which therefore has to stay the same while the scope lives.
BuildScope::BuildScope() {
    Engine::Current().BeginBuild();
}
BuildScope::~BuildScope() {
    Engine::Current().EndBuild();
}

}  // namespace engine
