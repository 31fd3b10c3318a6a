// The text dump of a physics world, for the headless runner and for reading a failing test's world.
#include <array>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletContext.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Rounds to two decimals. snprintf cuts the text at 95 characters, so huge coordinates may lose
// their end but cannot overrun the buffer.
std::string Vec(const btVector3& v) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(v.x()), static_cast<double>(v.y()),
                  static_cast<double>(v.z()));
    return text;
}

}  // namespace

Bounds PhysicsWorld::worldBounds() {
    SyncTransforms();
    // With no objects, lo and hi would keep their inverted start values, so an empty world gets a
    // default Bounds instead.
    if (_bullet->world.getNumCollisionObjects() == 0) return Bounds{};
    // lo starts huge and hi hugely negative, so the first box sets both. setMin and setMax work
    // per component: x ranges -1 to 1 and 3 to 5 give -1 to 5.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    const btCollisionObjectArray& objects = _bullet->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btVector3 a, b;
        objects[i]->getCollisionShape()->getAabb(objects[i]->getWorldTransform(), a, b);
        lo.setMin(a);
        hi.setMax(b);
    }
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

// Syncs before counting, so the numbers describe the world as a query would see it.
std::string PhysicsWorld::DebugDump() {
    SyncTransforms();
    // Indexed by the ColliderShape value and printed below as 0 box, 1 sphere, 2 capsule, 3 mesh.
    // A new shape needs a larger array and its own label, or the index runs past the end.
    std::array<int, 4> byShape{};
    int inWorld = 0, triggers = 0, outside = 0;
    std::map<int, int> layers;
    for (const Collider* collider : _colliders) {
        if (!collider->inWorld()) {
            ++outside;
            continue;
        }
        ++inWorld;
        ++byShape[static_cast<int>(collider->shapeKind())];
        if (collider->isTrigger()) ++triggers;
        ++layers[collider->gameObject().layer()];
    }
    int dynamic = 0, kinematic = 0, sleeping = 0, bodiesOutside = 0;
    // Dynamic, kinematic and left out add up to the total; asleep is a part of dynamic.
    for (const Rigidbody* body : _bodies) {
        if (!body->inWorld()) {
            ++bodiesOutside;
        } else if (body->isKinematic()) {
            ++kinematic;
        } else {
            ++dynamic;
            if (body->IsSleeping()) ++sleeping;
        }
    }
    int connected = 0;
    for (const Joint* joint : _joints) connected += joint->isConnected() ? 1 : 0;

    // Built with appends: GCC 12 misreads chains of string + string at -O3 (a false -Wrestrict).
    std::string out = "physics world\n";
    // Some pieces are views into temporary strings from n(), which die at the end of the calling
    // statement, so add must copy them at once and not keep them.
    const auto add = [&out](std::initializer_list<std::string_view> pieces) {
        for (std::string_view piece : pieces) out.append(piece);
    };
    const auto n = [](auto value) { return std::to_string(value); };
    add({"  colliders: ", n(inWorld), " in world (box ", n(byShape[0]), ", sphere ", n(byShape[1]), ", capsule ",
         n(byShape[2]), ", mesh ", n(byShape[3]), "), triggers ", n(triggers), ", left out ", n(outside), "\n"});
    add({"  bodies: ", n(_bodies.size()), " (dynamic ", n(dynamic), ", of which asleep ", n(sleeping), ", kinematic ",
         n(kinematic), ", left out ", n(bodiesOutside), ")\n"});
    add({"  joints: ", n(_joints.size()), " (connected ", n(connected), ")\n"});
    add({"  layers in use:"});
    if (layers.empty()) add({" none"});
    bool first = true;
    // The map is sorted by layer number, so the order is stable. Three colliders on layer 0 and
    // two on 10 read, with the default names: 0 "Default" 3; 10 "Ground" 2.
    for (const auto& [layer, count] : layers) {
        add({first ? " " : "; ", n(layer), " \"", LayerMask::LayerToName(layer), "\" ", n(count)});
        first = false;
    }
    add({"\n"});
    const Bounds bounds = worldBounds();
    add({"  world bounds: min ", Vec(ToBt(bounds.Min())), " max ", Vec(ToBt(bounds.Max())), "\n"});
    add({"  gravity: ", Vec(ToBt(_gravity)), ", queries hit triggers: ", _queriesHitTriggers ? "yes" : "no", "\n"});
    return out;
}

}  // namespace engine
