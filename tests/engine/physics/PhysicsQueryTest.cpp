// The query contract over one small fixed world: order, one hit per collider, starting inside, layer masks,
// the trigger rule, sync of moved colliders, bad arguments; and the fixed-buffer sphere overlap.
#include <array>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

// Picks the Physics call a row makes. Raycast, SphereCast and Linecast give at most one hit, the
// two All forms a list.
enum class Query { Raycast, RaycastAll, SphereCast, SphereCastAll, Linecast };

// One row of the contract table: the arguments of a single query, the global trigger rule in force
// while it runs, and what must come back. Rows are filled by position, so a member added in the
// middle shifts the values after it.
struct QueryCase {
    const char* name;
    Query query;
    Vector3 origin;
    Vector3 direction;  // Linecast: the end point
    float distance = Mathf::Infinity;
    float radius = 0.0f;
    LayerMask mask = Physics::DefaultRaycastLayers;
    // UseGlobal defers to globalHitsTriggers below; Ignore and Collide decide for this query
    // alone.
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    bool globalHitsTriggers = true;
    std::vector<std::string> expected;  // collider names, in order
    float firstDistance = -1.0f;        // checked when >= 0
    // Errors this row's query must log, exactly; an empty result alone does not count as one.
    std::size_t errors = 0;
};

// The ray along +Z from the origin starts inside "Start" and then meets, in order: the trigger (front face at
// z 4.5), the wall (9.5), the enemy's body and head parts (a kinematic body with two colliders, 19.6 and 19.8),
// two identical crates at z 29.5 (a tie: creation order decides), and a fence mesh with two faces (40, 40.5).
// "Mover" starts far away and is moved onto the ray just before the queries.
class QueryWorld : public PhysicsFixture {
protected:
    // Creation order matters here, because colliders at equal distance are reported oldest first.
    QueryWorld() {
        // Reaches from z -1 to 1, so a query from the origin begins inside it and must not report
        // it.
        Box("Start", {0, 0, 0}, {2, 2, 2});
        Box("Trigger", {0, 0, 5}, {1, 1, 1}).SetIsTrigger(true);
        Box("Wall", {0, 0, 10}, {4, 4, 1});
        GameObject& enemy = Place("Enemy", {0, 0, 20}, Layers::Enemy);
        enemy.AddComponent<Rigidbody>().SetIsKinematic(true);
        auto& body = enemy.AddComponent<CapsuleCollider>();
        // With the capsule lying along x, only the radius counts along the ray: its front is at 20
        // - 0.4 = 19.6.
        body.SetRadius(0.4f);
        body.SetHeight(1.8f);
        body.SetDirection(0);  // lying across the ray
        // The head has no Rigidbody of its own, so its collider belongs to the enemy's body. Its
        // centre is at 20 - 0.2 = 19.8, which puts its front 0.1 m ahead of the capsule's.
        GameObject& head = Place("Head", {0, 0.0f, -0.2f}, Layers::Enemy, &enemy.transform());
        head.AddComponent<SphereCollider>().SetRadius(0.3f);  // in front of the body: front at z 19.5
        Box("CrateA", {0, 0, 30}, {1, 1, 1});
        Box("CrateB", {0, 0, 30}, {1, 1, 1});
        auto mesh = std::make_shared<CollisionMesh>();
        for (float z : {40.0f, 40.5f}) {  // two faces of one fence, each a quad of two triangles
            // Taken before the four vertices go in, so the indices point at this face's own
            // corners: base is 0 for the first face and 4 for the second, whose triangles are 4,
            // 5, 6 and 4, 6, 7.
            const auto base = static_cast<std::int32_t>(mesh->vertices.size());
            mesh->vertices.insert(mesh->vertices.end(), {{-3, -3, z}, {3, -3, z}, {3, 3, z}, {-3, 3, z}});
            // This winding gives a face normal along +Z, the way the ray travels. The table still
            // expects a hit whose normal faces the ray, so a mesh must be hit from behind as well.
            mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        Place("Fence", {0, 0, 0}).AddComponent<MeshCollider>().SetMesh(mesh);
        auto ground = std::make_shared<CollisionMesh>();
        ground->vertices = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
        // Wound the other way round from the fence pattern, so that both triangles face up,
        // towards the downward ray.
        ground->indices = {0, 2, 1, 0, 3, 2};
        // At y -5 the ground lies parallel to the +Z ray and well below it, so only the downward
        // ray meets it: from y 5 it travels 10.
        Place("Ground", {0, -5, 0}, Layers::Ground).AddComponent<MeshCollider>().SetMesh(ground);
        BoxCollider& mover = Box("Mover", {100, 0, 0}, {1, 1, 1});
        // Records Mover at x 100 first. Without this, the move below could pass as its initial
        // placement and would not prove that queries pick up later changes.
        Physics::SyncTransforms();
        mover.transform().SetPosition({0, 0, 35});  // no step in between: the next query must see the move
    }
};

// Runs the rows one after another in the same world; none of them steps the simulation, so the
// positions hold for the whole table.
TEST_F(QueryWorld, QueryContractTable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 z = Vector3::Forward();
    // Fronts in order: 4.5, 9.5, 19.5, 19.6, 29.5 twice, 34.5 and 40. Fence appears once although
    // the ray crosses both of its faces.
    const std::vector<std::string> all = {"Trigger", "Wall", "Head", "Enemy", "CrateA", "CrateB", "Mover", "Fence"};
    const std::vector<std::string> solid = {"Wall", "Head", "Enemy", "CrateA", "CrateB", "Mover", "Fence"};
    using QTI = QueryTriggerInteraction;
    // Sphere rows expect the distance the centre travels: radius 0.5 meets the trigger's face at
    // 4.5 after 4.0, and radius 0.25 meets the wall at 9.5 after 9.25. From z 8.8 a radius of 0.8
    // already reaches 9.6, past the wall's face, so the wall is skipped and the head is met after
    // 19.5 - 0.8 - 8.8 = 9.9. Rows that end after the names keep firstDistance at -1 and errors at
    // 0.
    const QueryCase cases[] = {
        {"all hits: one per collider, by distance, ties by id, not the start box",
         Query::RaycastAll,
         {0, 0, 0},
         z,
         Mathf::Infinity,
         0,
         Physics::DefaultRaycastLayers,
         QTI::UseGlobal,
         true,
         all,
         4.5f},
        {"ignoring triggers",
         Query::RaycastAll,
         {0, 0, 0},
         z,
         Mathf::Infinity,
         0,
         Physics::DefaultRaycastLayers,
         QTI::Ignore,
         true,
         solid,
         9.5f},
        {"the global rule off hides triggers",
         Query::RaycastAll,
         {0, 0, 0},
         z,
         Mathf::Infinity,
         0,
         Physics::DefaultRaycastLayers,
         QTI::UseGlobal,
         false,
         solid,
         9.5f},
        {"Collide overrides the global rule",
         Query::Raycast,
         {0, 0, 0},
         z,
         Mathf::Infinity,
         0,
         Physics::DefaultRaycastLayers,
         QTI::Collide,
         false,
         {"Trigger"},
         4.5f},
        {"layer mask",
         Query::RaycastAll,
         {0, 0, 0},
         z,
         Mathf::Infinity,
         0,
         LayerMask::GetMask("Enemy"),
         QTI::UseGlobal,
         true,
         {"Head", "Enemy"},
         19.5f},
        {"nearest",
         Query::Raycast,
         {0, 0, 0},
         z,
         Mathf::Infinity,
         0,
         Physics::DefaultRaycastLayers,
         QTI::Ignore,
         true,
         {"Wall"},
         9.5f},
        {"short of the wall",
         Query::Raycast,
         {0, 0, 0},
         z,
         9.0f,
         0,
         Physics::DefaultRaycastLayers,
         QTI::Ignore,
         true,
         {}},
        {"nearest tie goes to the older crate",
         Query::Raycast,
         {0, 0, 25},
         z,
         Mathf::Infinity,
         0,
         Physics::DefaultRaycastLayers,
         QTI::Ignore,
         true,
         {"CrateA"},
         4.5f},
        {"starting inside both crates skips both",
         Query::RaycastAll,
         {0, 0, 30},
         z,
         20.0f,
         0,
         Physics::DefaultRaycastLayers,
         QTI::Ignore,
         true,
         {"Mover", "Fence"},
         4.5f},
        {"mesh from above",
         Query::Raycast,
         {20, 5, 0},
         Vector3::Down(),
         Mathf::Infinity,
         0,
         Physics::DefaultRaycastLayers,
         QTI::Ignore,
         true,
         {"Ground"},
         10.0f},
        {"linecast stops at its end",
         Query::Linecast,
         {0, 0, 0},
         {0, 0, 9.6f},
         0,
         0,
         Physics::DefaultRaycastLayers,
         QTI::Ignore,
         true,
         {"Wall"},
         9.5f},
        {"linecast short of everything",
         Query::Linecast,
         {0, 0, 0},
         {0, 0, 9.4f},
         0,
         0,
         Physics::DefaultRaycastLayers,
         QTI::Ignore,
         true,
         {}},
        {"sphere cast: travel to first contact",
         Query::SphereCast,
         {0, 0, 0},
         z,
         Mathf::Infinity,
         0.5f,
         Physics::DefaultRaycastLayers,
         QTI::UseGlobal,
         true,
         {"Trigger"},
         4.0f},
        {"sphere cast all",
         Query::SphereCastAll,
         {0, 0, 0},
         z,
         Mathf::Infinity,
         0.25f,
         Physics::DefaultRaycastLayers,
         QTI::Ignore,
         true,
         solid,
         9.25f},
        {"sphere cast starting in the wall's reach skips it",
         Query::SphereCast,
         {0, 0, 8.8f},
         z,
         Mathf::Infinity,
         0.8f,
         Physics::DefaultRaycastLayers,
         QTI::Ignore,
         true,
         {"Head"},
         9.9f},
        {"zero direction",
         Query::Raycast,
         {0, 0, 0},
         {0, 0, 0},
         Mathf::Infinity,
         0,
         Physics::DefaultRaycastLayers,
         QTI::UseGlobal,
         true,
         {},
         -1.0f,
         1},
        {"origin not a number",
         Query::RaycastAll,
         {nan, 0, 0},
         z,
         Mathf::Infinity,
         0,
         Physics::DefaultRaycastLayers,
         QTI::UseGlobal,
         true,
         {},
         -1.0f,
         1},
        {"negative distance",
         Query::Raycast,
         {0, 0, 0},
         z,
         -1.0f,
         0,
         Physics::DefaultRaycastLayers,
         QTI::UseGlobal,
         true,
         {},
         -1.0f,
         1},
        {"zero radius sweep",
         Query::SphereCast,
         {0, 0, 0},
         z,
         10.0f,
         0.0f,
         Physics::DefaultRaycastLayers,
         QTI::UseGlobal,
         true,
         {},
         -1.0f,
         1},
        {"zero distance sweep (a paused game) is quiet",
         Query::SphereCast,
         {0, 0, 3},
         z,
         0.0f,
         0.5f,
         Physics::DefaultRaycastLayers,
         QTI::UseGlobal,
         true,
         {},
         -1.0f,
         0},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per row, so the error count at the end of the loop belongs to this query alone.
        logCapture.Clear();
        // Set for each row, because the previous one may have left the rule off.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        // Stays empty when a single-hit query returns false, so misses and lists go through the
        // same checks below.
        std::vector<RaycastHit> hits;
        RaycastHit hit;
        // For Linecast the direction holds an end point. Those rows start at the origin, where the
        // end point is also the direction, and the normal check below relies on that.
        const Ray ray(c.origin, c.direction);
        switch (c.query) {
            case Query::Raycast:
                if (Physics::Raycast(Ray{c.origin, c.direction}, hit, c.distance, c.mask, c.triggers)) hits = {hit};
                break;
            case Query::RaycastAll:
                hits = Physics::RaycastAll(ray, c.distance, c.mask, c.triggers);
                break;
            case Query::SphereCast:
                if (Physics::SphereCast(ray, c.radius, hit, c.distance, c.mask, c.triggers)) hits = {hit};
                break;
            case Query::SphereCastAll:
                hits = Physics::SphereCastAll(ray, c.radius, c.distance, c.mask, c.triggers);
                break;
            case Query::Linecast:
                // Linecast takes its length from the two points, so the row's distance is not
                // used.
                if (Physics::Linecast(c.origin, c.direction, hit, c.mask, c.triggers)) hits = {hit};
                break;
        }
        std::vector<std::string> names;
        for (const RaycastHit& h : hits) names.push_back(NameOf(h.collider));
        // Comparing whole lists catches a missing collider, a duplicate and a wrong order alike.
        EXPECT_EQ(names, c.expected);
        for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
        // A failed EXPECT does not stop the test, so an unexpectedly empty list can get this far
        // and front() must not be called on it.
        if (c.firstDistance >= 0.0f && !hits.empty()) {
            // The tolerance of 0.03 is still well below the 0.1 between the head and the body, so
            // hitting the wrong one shows.
            EXPECT_NEAR(hits.front().distance, c.firstDistance, 0.03f);
        }
        for (const RaycastHit& h : hits) {
            ASSERT_TRUE(h.gameObject);
            // The hit names the collider's own object, not the body's: for the head that is
            // "Head", not "Enemy".
            EXPECT_EQ(h.gameObject.Get(), &h.collider->gameObject());
            EXPECT_NEAR(h.normal.Magnitude(), 1.0f, 1e-3f);
            // A negative dot product means the surface faces back along the query, whichever way a
            // mesh triangle is wound.
            EXPECT_LT(Vector3::Dot(h.normal, ray.direction), 0.0f) << NameOf(h.collider) << " normal faces away";
        }
        EXPECT_EQ(logCapture.Count(LogLevel::Error), c.errors);
    }
    // Back to the value QueryCase uses by default.
    Physics::SetQueriesHitTriggers(true);
}

// The ray starts at z 12, behind the wall, and the mask leaves only the enemy's two colliders to
// choose from.
TEST_F(QueryWorld, HitReportsPointNormalAndBody) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 12}, Vector3::Forward()), hit, 20.0f, LayerMask::GetMask("Enemy")));
    EXPECT_EQ(NameOf(hit.collider), "Head");
    ASSERT_TRUE(hit.rigidbody);
    EXPECT_EQ(hit.rigidbody->name(), "Enemy");  // a part on a child object belongs to the body above it
    EXPECT_NEAR(hit.point.z, 19.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.02f);

    // The closest point and bounds follow the collider's pose.
    Collider& wall = *GameObject::Find("Wall")->GetComponent<Collider>();
    // The wall spans x -2 to 2 and z 9.5 to 10.5, so the point (5, 0, 0) is clamped to (2, 0,
    // 9.5).
    const Vector3 p = wall.ClosestPoint({5, 0, 0});
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 9.5f, 1e-4f);
    EXPECT_NEAR(wall.bounds().Size().x, 4.0f, 0.01f);
}

// Pins the wording of the dump as well as its numbers, so a change to the format has to be matched
// here.
TEST_F(QueryWorld, DebugDumpCountsTheWorld) {
    const std::string dump = Physics::DebugDump();
    // The six boxes are Start, Trigger, Wall, both crates and Mover; the meshes are Fence and
    // Ground. The trigger is counted among the ten too.
    EXPECT_NE(dump.find("colliders: 10 in world (box 6, sphere 1, capsule 1, mesh 2), triggers 1, left out 0"),
              std::string::npos)
        << dump;
    // Only the enemy has a Rigidbody; colliders without one are not counted as bodies.
    EXPECT_NE(dump.find("bodies: 1 (dynamic 0, of which asleep 0, kinematic 1, left out 0)"), std::string::npos)
        << dump;
    // Default holds the six boxes and Fence, Enemy the capsule and the head.
    EXPECT_NE(dump.find("0 \"Default\" 7; 8 \"Enemy\" 2; 10 \"Ground\" 1"), std::string::npos) << dump;
}

// Overlaps over every kind of shape the world holds: standalone boxes, a trigger, the enemy's body parts (a
// compound), the fence mesh and a collider moved just before the query; each is in when its surface is within
// the radius (a centre inside counts at distance 0), and the order is by that distance.
TEST_F(QueryWorld, OverlapsSeeEveryShapeAtItsSurface) {
    struct Case {
        Vector3 centre;
        float radius;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    using QTI = QueryTriggerInteraction;
    const Case cases[] = {
        {{0, 0, 0}, 0.5f, QTI::Collide, {"Start"}},               // inside the start box
        {{0, 0, 4.1f}, 0.45f, QTI::Collide, {"Trigger"}},         // the trigger's face at 4.5
        {{0, 0, 4.1f}, 0.45f, QTI::Ignore, {}},                   // ... unless triggers are ignored
        {{0, 0, 4.1f}, 0.35f, QTI::Collide, {}},                  // not reached
        {{0, 0, 18.9f}, 0.65f, QTI::Collide, {"Head"}},           // the head's front at 19.5, the body's at 19.6
        {{0, 0, 18.9f}, 0.75f, QTI::Collide, {"Head", "Enemy"}},  // both parts of the one body, nearest first
        {{0, 0, 35.0f}, 0.2f, QTI::Collide, {"Mover"}},           // moved there without a step in between
        {{0, 0, 39.0f}, 0.9f, QTI::Collide, {}},                  // the fence's first face at 40
        {{0, 0, 39.0f}, 1.1f, QTI::Collide, {"Fence"}},
        {{0, 0, 25.0f}, 4.8f, QTI::Ignore, {"CrateA", "CrateB", "Enemy"}},  // 4.5 (a tie), 4.6; the head at 4.9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre z " << c.centre.z << ", radius " << c.radius);
        const std::vector<Ref<Collider>> found =
            Physics::OverlapSphere(c.centre, c.radius, LayerMask::Everything(), c.triggers);
        std::vector<std::string> names;
        for (const Ref<Collider>& collider : found) names.push_back(NameOf(collider));
        EXPECT_EQ(names, c.expected);
    }
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 0u);
}

// Five enemy balls at 1..5 m from the centre (plus one on another layer): a buffer of three gets the three
// nearest, in order, and the slot beyond the count is left alone.
TEST_F(PhysicsFixture, OverlapIntoAFixedBufferKeepsTheNearest) {
    // Made farthest first, so creation order runs against distance and a result sorted by age
    // would fail.
    for (int i = 5; i >= 1; --i)
        Sphere("Enemy" + std::to_string(i), {static_cast<float>(i), 0, 0}, 0.25f, Layers::Enemy);
    // Its surface is 1 - 0.25 = 0.75 m from the centre, the same as Enemy1's, which sets up the
    // tie checked below.
    Sphere("Bystander", {0, 1, 0}, 0.25f, Layers::Default);
    // Its nearest point is at 8.75 m, outside the 6 m sphere.
    Sphere("Far", {9, 0, 0}, 0.25f, Layers::Enemy);

    GameObject& marker = Place("Marker", {0, 0, -50});
    auto& sentinel = marker.AddComponent<SphereCollider>();
    std::array<Ref<Collider>, 4> buffer;
    // A live collider in the slot past the span shows any write beyond the three slots handed
    // over, even one that clears it.
    buffer[3] = &sentinel;
    // All five enemies are within reach, the farthest at 4.75 m, so Enemy4 and Enemy5 have to give
    // way. The return value is the number of slots filled, not the number found.
    const int count = Physics::OverlapSphereNonAlloc({0, 0, 0}, 6.0f, std::span(buffer.data(), 3),
                                                     LayerMask::GetMask("Enemy"), QueryTriggerInteraction::Ignore);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(NameOf(buffer[0]), "Enemy1");
    EXPECT_EQ(NameOf(buffer[1]), "Enemy2");
    EXPECT_EQ(NameOf(buffer[2]), "Enemy3");
    EXPECT_EQ(buffer[3].Get(), &sentinel);

    // Without a mask the bystander counts too, and the returned vector has no limit of three.
    const std::vector<Ref<Collider>> everything = Physics::OverlapSphere({0, 0, 0}, 6.0f);
    EXPECT_EQ(everything.size(), 6u);                 // five enemies and the bystander; the far ball is out of reach
    EXPECT_EQ(NameOf(everything.front()), "Enemy1");  // both at 0.75 m from the surface: the older one first

    // Balls that only come near (within Bullet's contact margin) are not inside.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.74f, std::span(buffer.data(), 3)), 0);
    // More colliders than slots is an ordinary outcome and must not be logged as an error.
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace engine::test
