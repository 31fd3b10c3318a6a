/*
 * Keeps named builders in the current Engine and runs them to create object hierarchies. The
 * Instantiate overloads that take a name look the definition up and hand it to those that take a
 * definition, and these end in Build. Build creates the root, runs the builder on it and poses it
 * inside one BuildScope, so awakening waits until the pose is set.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

void Templates::Register(Template definition) {
    if (definition.name.empty()) {
        Log::Error("A template needs a name to be registered");
        return;
    }
    Engine& engine = Engine::Current();
    std::string name = definition.name;
    // The key is a copy: moving definition.name out would leave the stored template without the
    // name Build gives to the root.
    engine._templates[std::move(name)] = std::move(definition);
}

bool Templates::Has(std::string_view name) {
    return Get(name) != nullptr;
}

const Template* Templates::Get(std::string_view name) {
    const Engine& engine = Engine::Current();
    const auto it = engine._templates.find(name);
    return it != engine._templates.end() ? &it->second : nullptr;
}

namespace {

GameObject* Build(const Template& definition, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    // Held as a Ref because builder code and hooks run before the return and may destroy the root;
    // it is tested again before posing.
    Ref<GameObject> root;
    {
        BuildScope scope;
        GameObjectDef def;
        def.name = definition.name;
        def.active = definition.rootActive;
        def.parent = parent;
        root = &GameObject::Create(def);
        // The builder is copied: it may register templates, replacing the one running.
        const auto build = definition.build;
        if (build) build(*root);
        // Callers pass position and rotation both set or both null, so testing one is enough.
        // Posing after the scope closed would let hooks awaken at the wrong place.
        if (root && position != nullptr) root->transform().SetPositionAndRotation(*position, *rotation);
    }
    return root.Get();
}

const Template* Lookup(std::string_view name) {
    const Template* definition = Templates::Get(name);
    if (definition == nullptr)
        Log::Error("Template '" + std::string(name) + "' cannot be instantiated: it is not registered");
    return definition;
}

}  // namespace

GameObject* Instantiate(const Template& definition, Transform* parent) {
    return Build(definition, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& definition, Vector3 position, Quaternion rotation, Transform* parent) {
    return Build(definition, parent, &position, &rotation);
}

GameObject* Instantiate(std::string_view templateName, Transform* parent) {
    const Template* definition = Lookup(templateName);
    if (definition == nullptr) return nullptr;
    return Instantiate(*definition, parent);
}

GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation, Transform* parent) {
    const Template* definition = Lookup(templateName);
    if (definition == nullptr) return nullptr;
    return Instantiate(*definition, position, rotation, parent);
}

}  // namespace engine
