/*
 * Ties a component to the object being built and answers its name, tag and destruction queries
 * through that owner, so no copy can go stale.
 */
#include "engine/core/Component.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component() : _gameObject(GameObject::Constructing()) {
    ENGINE_ASSERT(_gameObject != nullptr, "components are created only through GameObject::AddComponent");
}

Component::~Component() = default;

const std::string& Component::name() const {
    return _gameObject->name;
}
const std::string& Component::tag() const {
    return _gameObject->tag;
}
bool Component::CompareTag(std::string_view otherTag) const {
    return _gameObject->tag == otherTag;
}
// The owner is asked too, since queueing a whole object need not set this flag.
bool Component::destroyQueued() const {
    return _destroyQueued || _gameObject->destroyQueued();
}

}  // namespace engine
