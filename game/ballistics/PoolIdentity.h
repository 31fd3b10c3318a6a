#pragma once
// PoolIdentity: the tag every pooled copy carries: the key of the pool it belongs to (the name of the template
// it was made from) and whether it is idle in that pool right now. Pooler gives it to each copy it creates and
// keeps `idle` current; everyone else only reads it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class Pooler;

class PoolIdentity final : public engine::Component {
public:
    PoolIdentity() = default;

    // The template name the copy was made from ("" until a pool sets it).
    const std::string& key() const { return _key; }
    void SetKey(std::string_view key) { _key = std::string(key); }

    // True while the copy waits in its pool (inactive); false while it is handed out.
    bool idle() const { return _idle; }

private:
    friend class Pooler;

    std::string _key;
    const Pooler* _owner = nullptr;  // the pool that made the copy (a quick check before the lookup by key)
    bool _idle = false;
    std::uint64_t _serial = 0;  // changes at every spawn, return and timed-return request
};

}  // namespace game
