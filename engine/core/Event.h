#pragma once
// Event<Args...>: a multicast, synchronous event. Handlers run in subscription order over a snapshot taken
// when the dispatch starts: a handler added during a dispatch is first called by the next dispatch, and a
// handler removed during a dispatch is still called by the dispatch in progress (removal takes effect from
// the next dispatch, nested ones included). Subscriptions bound to an owner handle are skipped, and dropped,
// once the owner is destroyed. The event may be destroyed by one of its own handlers: the dispatch then stops.
//
// Subscribe returns a token for Unsubscribe; SubscribeScoped returns a connection that unsubscribes when it
// goes away (for members of objects that subscribe to longer-lived events). Main thread only: dispatching or
// subscribing on another thread fails an assertion in debug builds (MainThread.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"

namespace engine {

struct SubscriptionToken {
    std::uint64_t id = 0;  // 0: no subscription
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SubscriptionToken a, SubscriptionToken b) { return a.id == b.id; }
};

namespace detail {
class EventStateBase {
public:
    virtual ~EventStateBase() = default;
    virtual bool Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Unsubscribes when destroyed or reset. Movable, not copyable. Safe when the event is already gone.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(std::weak_ptr<detail::EventStateBase> state, SubscriptionToken token)
        : _state(std::move(state)), _token(token) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept { *this = std::move(other); }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _state = std::move(other._state);
            _token = other._token;
            other._token = {};
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (auto state = _state.lock()) state->Remove(_token.id);
        _state.reset();
        _token = {};
    }
    SubscriptionToken token() const { return _token; }

private:
    std::weak_ptr<detail::EventStateBase> _state;
    SubscriptionToken _token;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    ~Event() { _state->alive = false; }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler called after all earlier ones. An empty handler is ignored (empty token).
    SubscriptionToken Subscribe(Handler handler) { return _state->Add(std::move(handler), OwnerRef()); }
    // Adds a handler that is skipped, and dropped, once `owner` is destroyed.
    SubscriptionToken Subscribe(OwnerRef owner, Handler handler) { return _state->Add(std::move(handler), owner); }
    ScopedSubscription SubscribeScoped(Handler handler) {
        return ScopedSubscription(_state, Subscribe(std::move(handler)));
    }
    // Removes a subscription; false when the token is unknown (already removed, or of another event).
    bool Unsubscribe(SubscriptionToken token) { return _state->Remove(token.id); }
    void Clear() { _state->RemoveAll(); }

    // Calls every subscribed handler, in subscription order, over the snapshot described above.
    void Invoke(Args... args) const {
        ENGINE_ASSERT_MAIN_THREAD("an event dispatch");
        std::shared_ptr<State> state = _state;  // survives an event destroyed by its own handler
        const std::uint64_t dispatch = ++state->dispatchSerial;
        ++state->dispatchDepth;
        const std::size_t count = state->entries.size();  // later additions are not in this snapshot
        for (std::size_t i = 0; i < count && state->alive; ++i) {
            Entry& entry = *state->entries[i];
            if (entry.removedAt != 0 && entry.removedAt < dispatch) continue;  // removed before this dispatch
            if (!entry.owner.IsAlive()) {
                entry.ownerGone = true;
                continue;
            }
            entry.handler(args...);
        }
        if (--state->dispatchDepth == 0) state->Compact();
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Number of live subscriptions (removed ones and ones whose owner is gone not counted).
    std::size_t subscriberCount() const {
        std::size_t n = 0;
        for (const auto& entry : _state->entries)
            if (entry->removedAt == 0 && entry->owner.IsAlive()) ++n;
        return n;
    }

private:
    struct Entry {
        Handler handler;
        OwnerRef owner;
        std::uint64_t id = 0;
        std::uint64_t removedAt = 0;  // dispatch serial current when removed during a dispatch; 0 = live
        bool ownerGone = false;
    };
    struct State final : detail::EventStateBase {
        // Entries are boxed so a running handler never moves when another one subscribes.
        std::vector<std::unique_ptr<Entry>> entries;
        std::uint64_t nextId = 1;
        std::uint64_t dispatchSerial = 0;
        int dispatchDepth = 0;
        bool alive = true;

        SubscriptionToken Add(Handler handler, OwnerRef owner) {
            ENGINE_ASSERT_MAIN_THREAD("an event subscription");
            if (!handler) return {};
            auto entry = std::make_unique<Entry>();
            entry->handler = std::move(handler);
            entry->owner = owner;
            entry->id = nextId++;
            const SubscriptionToken token{entry->id};
            entries.push_back(std::move(entry));
            return token;
        }
        bool Remove(std::uint64_t id) override {
            if (id == 0) return false;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                Entry& entry = *entries[i];
                if (entry.id != id || entry.removedAt != 0) continue;
                if (dispatchDepth > 0) {
                    entry.removedAt = dispatchSerial == 0 ? 1 : dispatchSerial;
                } else {
                    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return true;
            }
            return false;
        }
        void RemoveAll() {
            if (dispatchDepth > 0) {
                for (auto& entry : entries)
                    if (entry->removedAt == 0) entry->removedAt = dispatchSerial;
            } else {
                entries.clear();
            }
        }
        void Compact() {
            std::erase_if(entries, [](const std::unique_ptr<Entry>& e) {
                return e->removedAt != 0 || e->ownerGone || !e->owner.IsAlive();
            });
        }
    };

    std::shared_ptr<State> _state;
};

}  // namespace engine
