/*
 * Keeps one last-in, first-out stack of idle copies per template and moves handles between those
 * stacks and the callers. Awake fills the stacks, Spawn pops from them and Despawn pushes back,
 * while a copy that is out is tracked only by its PoolIdentity. Timed returns wait in a heap that
 * Update drains through Despawn. The serial in the identity links the two paths: a heap entry
 * counts only while its serial still matches the copy's.
 */
#include "game/ballistics/Pooler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/ballistics/PoolIdentity.h"

namespace game {

using engine::GameObject;
using engine::Ref;

void Pooler::Awake() {
    if (Pooler* current = Instance.Get(); current != nullptr && current != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    std::size_t copies = 0;
    for (const Pool& entry : pools) {
        CreateCopies(entry);
        // A negative count adds 0 here; cast directly to size_t it would wrap to a huge reserve.
        copies += static_cast<std::size_t>(std::max(entry.count, 0));
    }
    // Room for every copy's return and one replaced return each.
    _returns.reserve(copies * 2);
}

// The standard heap functions keep the greatest element in front, so the order is reversed: with
// dues 5.0 and 2.0, the 5.0 entry ranks lower and 2.0 comes to the front.
bool Pooler::LaterDue(const PendingReturn& a, const PendingReturn& b) {
    return a.due > b.due;
}

void Pooler::DespawnAfter(GameObject& copy, float gameSeconds) {
    const double due = engine::Time::timeAsDouble() + std::max(0.0, static_cast<double>(gameSeconds));
    PoolIdentity* identity = copy.GetComponent<PoolIdentity>();
    if (identity == nullptr || (identity->_owner != this && _map.find(identity->key()) == _map.end())) {
        engine::Destroy(&copy, std::max(gameSeconds, 0.0f));
        return;
    }
    // Raising the serial makes an older heap entry stale without searching for it: if one waits
    // with serial 4, this request stores 5 and the old entry is dropped when its time comes.
    ++identity->_serial;
    _returns.push_back(PendingReturn{due, identity->_serial, Ref<GameObject>(&copy)});
    std::push_heap(_returns.begin(), _returns.end(), LaterDue);
}

void Pooler::Update() {
    const double now = engine::Time::timeAsDouble();
    while (!_returns.empty() && _returns.front().due <= now) {
        // The entry leaves the heap before Despawn runs, because the copy's hooks may call
        // DespawnAfter and push onto the same vector.
        std::pop_heap(_returns.begin(), _returns.end(), LaterDue);
        const PendingReturn pending = std::move(_returns.back());
        _returns.pop_back();
        GameObject* copy = pending.copy.Get();
        if (copy == nullptr) continue;
        const PoolIdentity* identity = copy->GetComponent<PoolIdentity>();
        if (identity == nullptr || identity->_serial != pending.serial) continue;  // spawned or returned since
        Despawn(copy);
    }
}

void Pooler::CreateCopies(const Pool& entry) {
    if (entry.templateName.empty()) return;
    if (!engine::Templates::Has(entry.templateName)) {
        engine::Log::Error(
            engine::Format("Pooler: pool '{0}' names the template '{1}', which is not registered; "
                           "it gets no copies.",
                           entry.Name, entry.templateName));
        return;
    }
    int count = entry.count;
    if (count < 0) {
        engine::Log::Warning(
            engine::Format("Pooler: pool '{0}' asks for {1} copies; it gets none.", entry.Name, count));
        count = 0;
    }
    auto it = _map.find(entry.templateName);
    if (it == _map.end()) it = _map.emplace(entry.templateName, Stack{}).first;
    // The count is only a capacity hint: entries sharing a template add to the same stack.
    it->second.idle.reserve(it->second.idle.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject* copy = engine::Instantiate(entry.templateName, entry.container.Get());
        if (copy == nullptr) continue;
        Ref<GameObject> handle(copy);
        copy->SetActive(false);
        if (!handle) continue;  // the copy's own hooks destroyed it
        PoolIdentity* identity = copy->GetComponent<PoolIdentity>();
        if (identity == nullptr) identity = &copy->AddComponent<PoolIdentity>();
        identity->SetKey(entry.templateName);
        identity->_owner = this;
        identity->_idle = true;
        it->second.idle.push_back(handle);
    }
}

void Pooler::Refuse(std::string_view templateName, Stack& stack) {
    // Only the request that finds the counter at 0 logs; the increment happens either way.
    if (stack.refused++ == 0)
        engine::Log::Warning("Pool empty for " + std::string(templateName) + ". Increase pool size.");
}

void Pooler::EndBurst(std::string_view templateName, Stack& stack) {
    // A single refusal was already reported in full by Refuse, so the summary needs at least two.
    if (stack.refused > 1) {
        engine::Log::Warning(engine::Format("Pool empty for {0}: {1} requests refused while it was empty.",
                                            templateName, stack.refused));
    }
    stack.refused = 0;
}

void Pooler::OnDestroy() {
    for (auto& [name, stack] : _map) EndBurst(name, stack);
}

GameObject* Pooler::Spawn(std::string_view templateName, engine::Vector3 position, engine::Quaternion rotation,
                          engine::Transform* parent) {
    if (templateName.empty()) return nullptr;
    const auto it = _map.find(templateName);
    if (it == _map.end()) {
        engine::Log::Warning("No pool configured for " + std::string(templateName));
        return nullptr;
    }
    std::vector<Ref<GameObject>>& stack = it->second.idle;
    // Copies destroyed behind the pool's back are dropped; the next one below is still good.
    while (!stack.empty()) {
        const Ref<GameObject> handle = stack.back();
        stack.pop_back();
        GameObject* copy = handle.Get();
        if (copy == nullptr || copy->destroyQueued()) continue;
        if (auto* identity = copy->GetComponent<PoolIdentity>()) {
            // Identity is updated before activation, so a DespawnAfter called from the copy's own
            // activation hooks gets a newer serial and stays valid.
            identity->_idle = false;
            ++identity->_serial;
        }
        // The copy is still inactive while it is moved, so its activation hooks already see the
        // final parent and pose.
        copy->transform().SetParent(parent, false);
        copy->transform().SetPositionAndRotation(position, rotation);
        copy->SetActive(true);
        if (it->second.refused > 0) EndBurst(it->first, it->second);
        // Activation may run code that destroys the copy, so the handle is read again and can
        // yield nullptr.
        return handle.Get();
    }
    Refuse(it->first, it->second);
    return nullptr;
}

void Pooler::Despawn(GameObject* instance) {
    if (instance == nullptr || instance->destroyQueued()) return;
    PoolIdentity* identity = instance->GetComponent<PoolIdentity>();
    const auto it = identity != nullptr ? _map.find(identity->key()) : _map.end();
    if (it == _map.end()) {
        engine::Destroy(instance);
        return;
    }
    // Without this check a second return would push the same handle twice, and two later Spawn
    // calls would share one copy.
    if (identity->_idle) return;
    // Marked idle first, so a return asked for from the copy's own OnDisable is a no-op.
    identity->_idle = true;
    ++identity->_serial;
    Ref<GameObject> handle(instance);
    instance->SetActive(false);
    // Pushed only after deactivation, so a Spawn made from the copy's OnDisable cannot hand out
    // this same copy halfway through.
    if (handle) it->second.idle.push_back(handle);
}

int Pooler::IdleCount(std::string_view templateName) const {
    const auto it = _map.find(templateName);
    if (it == _map.end()) return 0;
    int idle = 0;
    // Handles of destroyed copies stay in the stack until Spawn pops them, so the stack's size
    // could overstate what is available.
    for (const Ref<GameObject>& handle : it->second.idle) {
        const GameObject* copy = handle.Get();
        if (copy != nullptr && !copy->destroyQueued()) ++idle;
    }
    return idle;
}

bool Pooler::HasPool(std::string_view templateName) const {
    return _map.find(templateName) != _map.end();
}

int Pooler::RefusedInBurst(std::string_view templateName) const {
    const auto it = _map.find(templateName);
    return it != _map.end() ? it->second.refused : 0;
}

}  // namespace game
