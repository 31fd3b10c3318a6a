#pragma once
// Internal to the physics module: the Bullet objects behind one PhysicsWorld, created and destroyed together in
// the order Bullet needs (world last in, first out).

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/BulletShapes.h"

namespace engine::physics_detail {

struct BulletContext {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    BulletContext() {
        // Sleeping bodies and static colliders keep their bounds until we move them ourselves.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_numIterations = 10;
    }
    BulletContext(const BulletContext&) = delete;
    BulletContext& operator=(const BulletContext&) = delete;
};

}  // namespace engine::physics_detail
