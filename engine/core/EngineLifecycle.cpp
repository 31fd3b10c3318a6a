// The lifecycle half of Engine: where objects go, when hooks run, and how objects and components end.
#include <algorithm>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Places new objects in a scene and hierarchy, keeps each behaviour's hooks in step with the
// active and enabled flags, and tears objects down again. Objects made outside a build get their
// hooks as components attach; those made inside one wait for EndBuild, which awakens whole
// subtrees. Both paths, and RefreshActive, end in Sync, which chooses between Awake, Enable and
// Disable. Queued destruction runs from QueueDestroy through FlushDestroyQueue to DestroyNow,
// which completes one destruction before starting another. The _building and _destroying flags
// hold Sync off, so they are set before hooks can run.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}

// Holds handles instead of raw pointers, for walks that run hooks: an entry destroyed midway reads
// as null instead of dangling.
void CollectSubtreeRefs(GameObject& object, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(object);
    for (Transform* child : object.transform().children()) CollectSubtreeRefs(child->gameObject(), out);
}

// Counts hooks in progress for one scope and restores the count on every exit, exceptions
// included. It must be a named local; a temporary would end before the hook is called.
struct HookDepth {
    explicit HookDepth(int& depth) : _depth(depth) { ++_depth; }
    ~HookDepth() { --_depth; }
    HookDepth(const HookDepth&) = delete;
    HookDepth& operator=(const HookDepth&) = delete;
    int& _depth;
};

}  // namespace

// While a scene builder runs, new root objects land in the scene being built, even if that scene
// is loaded additively and is not the active one.
Scene& Engine::CreationScene() {
    return _buildScene != nullptr ? *_buildScene : *_activeScene;
}

void Engine::RegisterObject(std::unique_ptr<GameObject> owned, Transform* parent) {
    GameObject& object = *owned;
    if (_shuttingDown) {
        // Its scene may be emptied already and the subsystems go next: the object is handed back inert (never
        // awakened, in no scene, marked as being destroyed) and deleted before the subsystems.
        Log::Error("'" + object.name + "' cannot be created: the Engine is shutting down");
        // With _destroying set and _scene pointing at the persistent scene, Sync, DestroyObjectNow
        // and MakePersistent all return early, so this object never reaches DetachFromScene, which
        // needs a valid _sceneIndex.
        object._scene = _persistent.get();
        object._destroying = true;
        object._activeInHierarchy = false;
        _refused.push_back(std::move(owned));
        return;
    }
    if (parent != nullptr && parent->gameObject()._destroying) {
        Log::Error("'" + object.name + "' cannot be created under '" + parent->name() +
                   "', which is being destroyed; it becomes a root");
        parent = nullptr;
    }
    // A child follows its parent's scene, whatever scene is active or being built.
    Scene& scene = parent != nullptr ? parent->gameObject().scene() : CreationScene();
    object._scene = &scene;
    // Read before the push, so it equals the slot the object is about to take: with 3 objects
    // present it gets index 3. DetachFromScene relies on this match.
    object._sceneIndex = scene._objects.size();
    scene._objects.push_back(std::move(owned));
    if (parent != nullptr) {
        object._transform->_parent = parent;
        parent->_children.push_back(object._transform);
    } else {
        scene._roots.push_back(&object);
    }
    // Only the flag is settled here and no hook runs; behaviours are synced later, by
    // ComponentAttached or by EndBuild.
    object._activeInHierarchy = object._activeSelf && (parent == nullptr || parent->gameObject()._activeInHierarchy);
    if (_buildDepth > 0) {
        object._building = true;
        _built.emplace_back(object);
    }
}

void Engine::ComponentAttached(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr) return;
    const GameObject& object = component.gameObject();
    // A building object is left to EndBuild, so its hooks do not run while it is half assembled.
    // On an inactive object nothing runs until RefreshActive turns it on.
    if (object._building || object._destroying) return;
    if (object._activeInHierarchy) Sync(*behaviour);
}

// _ready is derived from the three flags and does not follow them by itself, so call this after
// changing one. A behaviour that is enabled but not yet started is not ready.
void Engine::SetReady(Behaviour& behaviour) {
    behaviour._ready = behaviour._started && behaviour._enabledActive && !behaviour._destroying;
}

void Engine::Awake(Behaviour& behaviour) {
    // Set before the hook runs, so a Sync nested inside Awake does not awaken the behaviour a
    // second time.
    behaviour._awoken = true;
    // Listed before the hook runs, so objects created inside Awake come after this one.
    if (HasHook(behaviour._hooks, FrameHooks::Update)) _lists[Behaviour::kUpdateList].Add(behaviour);
    if (HasHook(behaviour._hooks, FrameHooks::LateUpdate)) _lists[Behaviour::kLateList].Add(behaviour);
    if (HasHook(behaviour._hooks, FrameHooks::FixedUpdate)) _lists[Behaviour::kFixedList].Add(behaviour);
    // Unlike the three lists above, this one takes every behaviour, whatever hooks it declares.
    _lists[Behaviour::kStartList].Add(behaviour);
    const HookDepth hook(_hookDepth);
    const detail::RunningHook running(behaviour);
    behaviour.Awake();
}

void Engine::Enable(Behaviour& behaviour) {
    // Set before the hook: if OnEnable switches the behaviour off and leads to a nested Sync, that
    // call finds it enabled and runs the matching OnDisable.
    behaviour._enabledActive = true;
    SetReady(behaviour);
    const HookDepth hook(_hookDepth);
    const detail::RunningHook running(behaviour);
    behaviour.OnEnable();
}

void Engine::Disable(Behaviour& behaviour) {
    behaviour._enabledActive = false;
    SetReady(behaviour);
    const HookDepth hook(_hookDepth);
    const detail::RunningHook running(behaviour);
    behaviour.OnDisable();
}

// Brings one behaviour's hooks in line with its state. Every hook may change that state (or destroy the
// behaviour), so the state is read again after each.
void Engine::Sync(Behaviour& behaviour) {
    const Ref<Behaviour> alive(behaviour);
    const GameObject& object = behaviour.gameObject();
    if (object._building || object._destroying || behaviour._destroying) return;
    if (object._activeInHierarchy && !behaviour._awoken) {
        Awake(behaviour);
        // The handle is tested first, because once Awake has destroyed the behaviour, both
        // references may dangle.
        if (!alive || object._building || object._destroying || behaviour._destroying) return;
    }
    // A behaviour with _enabled false on an active object is awakened but gets no OnEnable. If
    // Awake deactivated the object, this comes out false too.
    const bool wanted = object._activeInHierarchy && behaviour._enabled && behaviour._awoken;
    if (wanted && !behaviour._enabledActive) {
        Enable(behaviour);
    } else if (!wanted && behaviour._enabledActive) {
        Disable(behaviour);
    }
}

void Engine::SyncObject(GameObject& object) {
    // Hooks may add or destroy components, which would invalidate a walk over _components, so
    // handles are collected first. A behaviour added meanwhile is synced through
    // ComponentAttached.
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& component : object._components)
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviours.emplace_back(*behaviour);
    for (const Ref<Behaviour>& behaviour : behaviours)
        if (Behaviour* b = behaviour.Get()) Sync(*b);
}

// Disable stops no routines itself; RefreshActive calls this once an object has gone inactive.
void Engine::StopRoutinesOf(GameObject& object) {
    for (const auto& component : object._components)
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
            if (!behaviour->_routines.empty()) _routines->StopAll(behaviour->_routines);
}

void Engine::RefreshActive(GameObject& root) {
    // First every flag of the subtree, then the hooks in hierarchy order: a hook sees the new state.
    if (_activeScratch.size() <= _activeDepth)
        _activeScratch.push_back(std::make_unique<std::vector<Ref<GameObject>>>());
    // Each nesting level has its own list, since a hook may call RefreshActive again while this
    // one is iterating. The lists are boxed, so this reference survives growth of _activeScratch.
    std::vector<Ref<GameObject>>& changed = *_activeScratch[_activeDepth];
    changed.clear();
    struct Nesting {
        std::size_t& depth;
        std::vector<Ref<GameObject>>& list;
        ~Nesting() {
            list.clear();
            --depth;
        }
    } nesting{++_activeDepth, changed};
    // Switching off a root with children A (self active) and B (self inactive) records the root
    // and A. B was already inactive in the hierarchy, so the walk stops there and skips its
    // subtree.
    const auto update = [&changed](auto& self, GameObject& object, bool parentActive) -> void {
        const bool active = object._activeSelf && parentActive;
        if (active == object._activeInHierarchy) return;  // nothing below changes either
        object._activeInHierarchy = active;
        changed.emplace_back(object);
        for (Transform* child : object._transform->children()) self(self, child->gameObject(), active);
    };
    const Transform* parent = root._transform->parent();
    update(update, root, parent == nullptr || parent->gameObject()._activeInHierarchy);

    for (const Ref<GameObject>& ref : changed) {
        GameObject* object = ref.Get();
        // Objects still being built keep their new flag but get no hooks here; EndBuild reads that
        // flag when it awakens them.
        if (object == nullptr || object->_building || object->_destroying) continue;
        SyncObject(*object);
        object = ref.Get();  // the hooks may have destroyed it
        // The flag is read again because a hook may have reactivated the object, in which case its
        // routines must go on.
        if (object != nullptr && !object->_activeInHierarchy) StopRoutinesOf(*object);
    }
}

void Engine::EndBuild() {
    if (_buildDepth == 0) return;
    // Builds nest: with two open, the inner end takes the depth from 2 to 1 and awakens nothing,
    // and the outer end takes it to 0 and awakens everything built in both.
    if (--_buildDepth > 0) return;
    std::vector<Ref<GameObject>> built;
    // Emptied before any hook runs, so a build started inside Awake collects into a fresh list.
    built.swap(_built);
    // The tops of what was built, in creation order; each is awakened with its subtree.
    std::vector<Ref<GameObject>> tops;
    for (const Ref<GameObject>& ref : built) {
        GameObject* object = ref.Get();
        if (object == nullptr) continue;
        const Transform* parent = object->_transform->parent();
        // If A is built under an existing X, and B under A, only A is a top, because X is not
        // building. This test needs the _building flags, so they are cleared only afterwards.
        if (parent == nullptr || !parent->gameObject()._building) tops.push_back(ref);
    }
    // All flags are cleared before the first Awaken, since Sync ignores building objects and a
    // hook may reach into another new subtree.
    for (const Ref<GameObject>& ref : built)
        if (GameObject* object = ref.Get()) object->_building = false;
    for (const Ref<GameObject>& ref : tops)
        if (GameObject* object = ref.Get()) Awaken(*object);
}

// Parents come before their children. The order is fixed up front, so objects that hooks create
// later are not visited here; inactive ones wait for RefreshActive.
void Engine::Awaken(GameObject& root) {
    std::vector<Ref<GameObject>> order;
    CollectSubtreeRefs(root, order);
    for (const Ref<GameObject>& ref : order) {
        GameObject* object = ref.Get();
        if (object != nullptr && object->_activeInHierarchy) SyncObject(*object);
    }
}

// ---- destruction ----

void Engine::QueueDestroy(Object& object, float delaySeconds) {
    // A zero, negative or non-finite delay falls through to the plain queue.
    if (delaySeconds > 0.0f && std::isfinite(delaySeconds)) {
        _delayedDestroys.push_back(DelayedDestroy{Ref<Object>(object), _clock.time + delaySeconds});
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        // Repeated requests leave one queue entry. Delayed requests do not set the flag until they
        // fall due and come back through here.
        if (gameObject->_destroyQueued) return;
        gameObject->_destroyQueued = true;
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (component->_destroyQueued) return;
        component->_destroyQueued = true;
    }
    _destroyQueue.emplace_back(object);
}

void Engine::FlushDestroyQueue() {
    if (!_delayedDestroys.empty()) {
        std::vector<DelayedDestroy> due;
        std::erase_if(_delayedDestroys, [&](const DelayedDestroy& d) {
            if (!d.object) return true;
            // The small tolerance absorbs rounding: a destruction due at 2.5 already runs when the
            // clock reads 2.49999995.
            if (d.time > _clock.time + 1e-7) return false;
            due.push_back(d);
            return true;
        });
        // Queued only after the erase has finished, so the delayed list is not being edited while
        // the requests are passed on.
        for (const DelayedDestroy& d : due)
            if (Object* object = d.object.Get()) QueueDestroy(*object, 0.0f);
    }
    // Hooks may queue more destructions, which land in the emptied member queue; the loop repeats
    // until none are left, so they end in this same flush.
    while (!_destroyQueue.empty()) {
        std::vector<Ref<Object>> queue;
        queue.swap(_destroyQueue);
        for (const Ref<Object>& ref : queue)
            if (Object* object = ref.Get()) DestroyNow(*object);
    }
}

// Destructions asked for by the hooks of a destruction in progress wait until it is complete, so no hook can
// pull objects out from under the one running.
void Engine::DestroyNow(Object& object) {
    if (_destroyDepth > 0) {
        _immediateQueue.emplace_back(object);
        return;
    }
    ++_destroyDepth;
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    }
    --_destroyDepth;
    // Each waiting destruction is taken once, in order; those it asks for join the end of the same queue.
    while (_immediateNext < _immediateQueue.size()) {
        // Copied out, because the nested call may grow or clear the queue. That call also drains
        // what remains and resets the index, which ends this loop.
        const Ref<Object> next = _immediateQueue[_immediateNext++];
        if (Object* target = next.Get()) DestroyNow(*target);
    }
    _immediateQueue.clear();
    _immediateNext = 0;
}

bool Engine::RunningOnStack(Object& object) const {
    const auto running = [this](const Behaviour& behaviour) {
#ifndef NDEBUG
        // Present only in debug builds; with NDEBUG defined, a running hook goes unnoticed and
        // only routines count.
        if (behaviour._hooksRunning > 0) return true;
#endif
        return _routines->AnyRunning(behaviour._routines);
    };
    if (const auto* gameObject = dynamic_cast<const GameObject*>(&object)) {
        for (const auto& component : gameObject->_components)
            if (const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
                behaviour && running(*behaviour))
                return true;
        return false;
    }
    const auto* behaviour = dynamic_cast<const Behaviour*>(&object);
    return behaviour != nullptr && running(*behaviour);
}

void Engine::DestroyObjectNow(GameObject& root) {
    if (root._destroying) return;
    // Marked first: hooks below cannot re-parent, re-destroy or awaken anything of this subtree.
    std::vector<GameObject*> objects;
    CollectSubtree(root, objects);
    for (GameObject* object : objects) {
        object->_destroying = true;
        for (const auto& component : object->_components) component->_destroying = true;
    }
    // Indexes and re-reads the size at each step, because a hook that adds a component may
    // reallocate the vector.
    const auto forEachBehaviour = [&objects](auto&& f) {
        for (GameObject* object : objects)
            for (std::size_t i = 0; i < object->_components.size(); ++i)
                if (auto* behaviour = dynamic_cast<Behaviour*>(object->_components[i].get())) f(*behaviour);
    };
    // Each pass covers the whole subtree before the next begins, so by the first OnDestroy no
    // behaviour in it is still enabled and all its objects still exist.
    forEachBehaviour([this](Behaviour& b) {
        if (b._enabledActive) Disable(b);
    });
    forEachBehaviour([this](Behaviour& b) {
        if (!b._routines.empty()) _routines->StopAll(b._routines);
    });
    forEachBehaviour([this](Behaviour& b) {
        const HookDepth hook(_hookDepth);
        const detail::RunningHook running(b);
        // A behaviour that was never awakened, such as one on an object that was never active,
        // gets no OnDestroy.
        if (b._awoken) b.OnDestroy();
    });
    forEachBehaviour([this](Behaviour& b) {
        for (BehaviourList& list : _lists) list.Remove(b);
        if (!b._routines.empty()) _routines->StopAll(b._routines);  // started by OnDestroy
    });

    // Out of the hierarchy and the scene, handles emptied, then deleted.
    Transform* parent = root._transform->_parent;
    if (parent != nullptr) {
        std::erase(parent->_children, root._transform);
        root._transform->_parent = nullptr;
    } else {
        // Must precede DetachFromScene, which takes the object out of the scene's ownership but
        // leaves _roots alone.
        std::erase(root._scene->_roots, &root);
    }
    std::vector<std::unique_ptr<GameObject>> owned;
    owned.reserve(objects.size());
    for (GameObject* object : objects) {
        for (const auto& component : object->_components) ObjectSlots::Release(*component);
        ObjectSlots::Release(*object);
        // Ownership is gathered first and released together below, so no destructor runs while
        // part of the subtree is still listed in the scene.
        owned.push_back(DetachFromScene(*object));
    }
    owned.clear();
}

void Engine::DestroyComponentNow(Component& component) {
    GameObject& object = component.gameObject();
    // When the whole object is going, DestroyObjectNow already handles its components, so a
    // separate request is dropped.
    if (component._destroying || object._destroying) return;
    if (&component == object._transform) {
        Log::Error("A Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    component._destroying = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        if (behaviour->_enabledActive) Disable(*behaviour);
        if (!behaviour->_routines.empty()) _routines->StopAll(behaviour->_routines);
        if (behaviour->_awoken) {
            const HookDepth hook(_hookDepth);
            const detail::RunningHook running(*behaviour);
            behaviour->OnDestroy();
        }
        for (BehaviourList& list : _lists) list.Remove(*behaviour);
        if (!behaviour->_routines.empty()) _routines->StopAll(behaviour->_routines);
    }
    ObjectSlots::Release(component);
    const auto it = std::find_if(object._components.begin(), object._components.end(),
                                 [&component](const auto& owned) { return owned.get() == &component; });
    if (it != object._components.end()) {
        // Moved out before the erase, so the destructor runs at the end of this block, when the
        // list no longer holds the component.
        std::unique_ptr<Component> owned = std::move(*it);
        object._components.erase(it);
    }
}

std::unique_ptr<GameObject> Engine::DetachFromScene(GameObject& object) {
    Scene& scene = *object._scene;
    const std::size_t index = object._sceneIndex;
    std::unique_ptr<GameObject> owned = std::move(scene._objects[index]);
    // Fills the gap with the last object instead of shifting the rest: removing index 1 of 5 moves
    // the object at 4 into slot 1 and updates its index. The order of _objects is therefore not
    // kept.
    if (index + 1 != scene._objects.size()) {
        scene._objects[index] = std::move(scene._objects.back());
        scene._objects[index]->_sceneIndex = index;
    }
    scene._objects.pop_back();
    return owned;
}

// Moves ownership of the subtree but does not touch either scene's _roots; the caller must do
// that.
void Engine::MoveToScene(GameObject& root, Scene& scene) {
    std::vector<GameObject*> objects;
    CollectSubtree(root, objects);
    for (GameObject* object : objects) {
        if (object->_scene == &scene) continue;
        std::unique_ptr<GameObject> owned = DetachFromScene(*object);
        object->_scene = &scene;
        object->_sceneIndex = scene._objects.size();
        scene._objects.push_back(std::move(owned));
    }
}

void Engine::MakePersistent(GameObject& root) {
    if (root._scene == _persistent.get()) return;
    // Must come before MoveToScene, which changes root._scene and would make this search the wrong
    // scene's roots.
    std::erase(root._scene->_roots, &root);
    MoveToScene(root, *_persistent);
    _persistent->_roots.push_back(&root);
}

}  // namespace engine
