#pragma once
// Ref<T>: a checked handle to a GameObject, a component or an interface implemented by one. It reads as
// empty as soon as its target is destroyed, so it is what every field, container, subscription and callback
// that may outlive the current call stores. Raw pointers and references are for borrowing within one call.
//
// Design: a process-wide table of slots {object, generation}. An object holds one slot while it lives; the
// handle keeps the slot index, the generation it saw and a typed pointer. Checking is one load and one
// compare; a destroyed object bumps its slot's generation, so stale handles never match again, even after
// the slot is reused. Calling through an empty handle (->, *) is a programming error: it reports an
// assertion (see Assert.h) and aborts if the handler returns; it is never undefined behaviour.
//
// Handles are trivially copyable, constexpr-constructible and need no destruction, so static instances
// (`static inline Ref<Foo> instance;`) are safe. The table belongs to the main thread: reading a handle,
// creating or destroying an object on another thread fails an assertion in debug builds (MainThread.h).

#include <cstdint>
#include <type_traits>

#include "engine/core/MainThread.h"
#include "engine/core/Object.h"

namespace engine {

// The handle table. Internal to the engine; exposed only so Ref<T> can check inline.
class ObjectSlots {
public:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;  // never 0: 0 is the generation of an empty handle
        std::uint32_t nextFree = 0;
    };
    // Slot 0 is reserved and never matches, so empty handles need no branch of their own.
    static inline Slot* data = nullptr;

    static void Acquire(Object& object);
    static void Release(Object& object);  // idempotent; handles to the object read empty from now on
    static bool IsAlive(std::uint32_t index, std::uint32_t generation) {
        ENGINE_ASSERT_MAIN_THREAD("a handle read");
        return data != nullptr && data[index].generation == generation;
    }
    static Object* Get(std::uint32_t index, std::uint32_t generation) {
        return IsAlive(index, generation) ? data[index].object : nullptr;
    }
    // Number of objects alive in the process (all Engines).
    static std::size_t aliveCount();
};

namespace detail {
[[noreturn]] void EmptyRefAccess();
}

template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    // From a live object (or null). T may be an interface: the object behind it must be an engine Object.
    Ref(T* target) { Assign(target); }
    Ref(T& target) { Assign(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other._target), _index(other._index), _generation(other._generation) {}

    // The target, or nullptr once it is destroyed (or when the handle was never set).
    T* Get() const { return ObjectSlots::IsAlive(_index, _generation) ? _target : nullptr; }
    bool IsAlive() const { return ObjectSlots::IsAlive(_index, _generation); }
    explicit operator bool() const { return IsAlive(); }

    // Asserting access: calling through an empty handle reports an assertion, never undefined behaviour.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    void Reset() { *this = Ref(); }

    // A handle of another type to the same live target, empty when the target is not a U.
    template <class U>
    Ref<U> Cast() const {
        T* t = Get();
        return t ? Ref<U>(dynamic_cast<U*>(t)) : Ref<U>();
    }

    // Same target (empty handles compare equal to each other and to nullptr).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // Slot identity, for owner checks without knowing the type (events, timers, tweens).
    std::uint32_t slotIndex() const { return _index; }
    std::uint32_t slotGeneration() const { return _generation; }

private:
    template <class U>
    friend class Ref;

    void Assign(T* target) {
        if (target == nullptr) return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = static_cast<const Object*>(target);
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        if (object == nullptr) return;
        _target = target;
        _index = object->_slotIndex;
        _generation = object->_slotGeneration;
    }
    T* Checked() const {
        T* t = Get();
        if (t == nullptr) [[unlikely]]
            detail::EmptyRefAccess();
        return t;
    }

    T* _target = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

// A type-free liveness check of any handle: what owner-bound subscriptions and timers keep.
class OwnerRef {
public:
    constexpr OwnerRef() = default;
    template <class T>
    OwnerRef(const Ref<T>& ref) : _index(ref.slotIndex()), _generation(ref.slotGeneration()), _bound(true) {}
    template <class T, class = std::enable_if_t<std::is_polymorphic_v<T>>>
    OwnerRef(T* object) : OwnerRef(Ref<T>(object)) {}
    // True when bound to an owner (even a dead one).
    bool bound() const { return _bound; }
    // An unbound owner is always alive; a bound one while its object lives.
    bool IsAlive() const { return !_bound || ObjectSlots::IsAlive(_index, _generation); }

private:
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
    bool _bound = false;
};

}  // namespace engine
