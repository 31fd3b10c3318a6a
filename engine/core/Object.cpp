#include "engine/core/Object.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

constexpr std::uint32_t kNoFree = 0;  // slot 0 is reserved, so 0 ends the free list

struct SlotTable {
    std::uint32_t capacity = 0;
    std::uint32_t used = 1;  // slot 0 reserved
    std::uint32_t freeHead = kNoFree;
    std::size_t alive = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

InstanceId NextInstanceId() {
    static InstanceId next = 0;
    return ++next;
}

// The table is never freed: handles in static storage may be read during process exit.
void Grow() {
    SlotTable& table = Table();
    const std::uint32_t capacity = table.capacity == 0 ? 1024u : table.capacity * 2u;
    auto* slots = new ObjectSlots::Slot[capacity];
    if (ObjectSlots::data != nullptr) {
        std::memcpy(static_cast<void*>(slots), ObjectSlots::data, sizeof(ObjectSlots::Slot) * table.capacity);
        delete[] ObjectSlots::data;
    }
    ObjectSlots::data = slots;
    table.capacity = capacity;
}

}  // namespace

void ObjectSlots::Acquire(Object& object) {
    ENGINE_ASSERT_MAIN_THREAD("an object created");
    SlotTable& table = Table();
    std::uint32_t index;
    if (table.freeHead != kNoFree) {
        index = table.freeHead;
        table.freeHead = data[index].nextFree;
    } else {
        if (table.used == table.capacity || data == nullptr) Grow();
        index = table.used++;
    }
    Slot& slot = data[index];
    slot.object = &object;
    slot.nextFree = kNoFree;
    object._slotIndex = index;
    object._slotGeneration = slot.generation;
    ++table.alive;
}

void ObjectSlots::Release(Object& object) {
    if (object._slotIndex == 0) return;
    ENGINE_ASSERT_MAIN_THREAD("an object destroyed");
    SlotTable& table = Table();
    Slot& slot = data[object._slotIndex];
    if (slot.object == &object && slot.generation == object._slotGeneration) {
        slot.object = nullptr;
        // A slot whose generation would wrap is retired instead of reused, so no stale handle ever matches.
        if (slot.generation < std::numeric_limits<std::uint32_t>::max() - 1) {
            ++slot.generation;
            slot.nextFree = table.freeHead;
            table.freeHead = object._slotIndex;
        } else {
            slot.generation = std::numeric_limits<std::uint32_t>::max();
        }
        --table.alive;
    }
    object._slotIndex = 0;
    object._slotGeneration = 0;
}

std::size_t ObjectSlots::aliveCount() {
    return Table().alive;
}

Object::Object() : _instanceId(NextInstanceId()), _slotIndex(0), _slotGeneration(0) {
    ObjectSlots::Acquire(*this);
}

Object::~Object() {
    ObjectSlots::Release(*this);
}

namespace detail {
void EmptyRefAccess() {
    ReportAssertionFailure("ref", "access through an empty handle (its object was destroyed or never set)", __FILE__,
                           __LINE__);
    // The handler returned, but there is no object to hand out: stop rather than touch freed memory.
    std::abort();
}
}  // namespace detail

}  // namespace engine
