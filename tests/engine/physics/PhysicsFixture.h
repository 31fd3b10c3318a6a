/*
 * Place makes a GameObject from a definition; Box and Sphere call it, add one collider and return
 * that collider, so a test reaches the object through gameObject() and adds a Rigidbody itself
 * where it wants one. The constructor adds the PhysicsWorld to the test's engine before the test
 * body runs.
 */
#pragma once
// A fresh Engine with a PhysicsWorld per test, and one-line makers for the objects physics tests are built of.

#include "engine/core/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {

class PhysicsFixture : public EngineFixture {
protected:
    PhysicsFixture() : world(engine().AddSubsystem<PhysicsWorld>()) {}

    GameObject& Place(const std::string& name, Vector3 position, int layer = Layers::Default,
                      Transform* parent = nullptr) {
        GameObjectDef def;
        def.name = name;
        def.layer = layer;
        def.parent = parent;
        // Local to the parent when one is given: z -0.2 under an object at z 20 ends up at 19.8.
        def.localPosition = position;
        return GameObject::Create(def);
    }
    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, int layer = Layers::Default) {
        auto& box = Place(name, position, layer).AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    SphereCollider& Sphere(const std::string& name, Vector3 position, float radius, int layer = Layers::Default) {
        auto& sphere = Place(name, position, layer).AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }

    PhysicsWorld& world;
};

// An empty Ref yields "<gone>", so a failed comparison prints a name instead of dereferencing
// nothing.
inline std::string NameOf(const Ref<Collider>& collider) {
    return collider ? collider->name() : "<gone>";
}

}  // namespace engine::test
