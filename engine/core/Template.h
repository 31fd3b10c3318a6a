#pragma once
// Templates: named builder functions that create a hierarchy (the engine's prefabs). Instantiate creates
// the root (named after the template, active or not as the template says), calls the builder to add
// components, fields, references and children, places the root, and then awakens the whole hierarchy in
// order (see Behaviour.h). Pools pre-create copies through the same call. Templates are registered per
// Engine, so tests register what they need.

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

struct Template {
    std::string name{};
    bool rootActive = true;                         // whether the root starts active
    std::function<void(GameObject& root)> build{};  // may be empty (a bare object)
};

class Templates {
public:
    // Registers (or replaces) a template under its name. An empty name is refused with a logged error.
    static void Register(Template definition);
    static bool Has(std::string_view name);
    // nullptr when unknown.
    static const Template* Get(std::string_view name);
};

// Builds the template. The root keeps the pose the builder gave it, under `parent` (nullptr: a root in the
// scene new objects go to). Unknown template: logged error, nullptr.
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
// As above, then the root is put at the world `position` and `rotation`.
GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& definition, Transform* parent = nullptr);
GameObject* Instantiate(const Template& definition, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
