#pragma once
// An event whose handlers are each guarded: a handler that throws is logged (tag given) and the others
// still run. Subscribing and raising are safe from any thread: the list is copied under the lock before the
// handlers run, so a service's own thread may raise it too.

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "monetization/core/Message.h"

namespace monetization {

template <class... Args>
class SafeEvent {
public:
    using Handler = std::function<void(Args...)>;

    explicit SafeEvent(Tag tag) : _tag(tag) {}

    std::uint64_t Subscribe(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(_mutex);
        _handlers.emplace_back(++_next, std::move(handler));
        return _next;
    }
    void Unsubscribe(std::uint64_t id) {
        std::lock_guard lock(_mutex);
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _handlers.clear();
    }
    bool empty() const {
        std::lock_guard lock(_mutex);
        return _handlers.empty();
    }

    void Invoke(Args... args) const {
        std::vector<std::pair<std::uint64_t, Handler>> handlers;
        {
            std::lock_guard lock(_mutex);
            handlers = _handlers;
        }
        for (const auto& [id, handler] : handlers) {
            try {
                handler(args...);
            } catch (const std::exception& error) {
                Message::LogException(_tag, error);
            } catch (...) {
                Message::LogException(_tag, "unknown exception");
            }
        }
    }

private:
    Tag _tag;
    mutable std::mutex _mutex;
    std::vector<std::pair<std::uint64_t, Handler>> _handlers;
    std::uint64_t _next = 0;
};

}  // namespace monetization
