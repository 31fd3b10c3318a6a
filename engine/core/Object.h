#pragma once
// Object: the base of everything a checked handle can point at (GameObject and every Component).
// Each object gets an instance id unique for the whole run (never reused, also across Engines) and a slot in
// the process-wide handle table, so that Ref<T> can tell when it has been destroyed. Objects are created and
// destroyed only by the engine (GameObject::Create, AddComponent, Destroy); they are neither copied nor moved.

#include <cstdint>

namespace engine {

using InstanceId = std::int64_t;

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run, increasing in creation order, never 0.
    InstanceId instanceId() const { return _instanceId; }

protected:
    Object();

private:
    friend class ObjectSlots;
    template <class T>
    friend class Ref;

    InstanceId _instanceId;
    std::uint32_t _slotIndex;
    std::uint32_t _slotGeneration;
};

}  // namespace engine
