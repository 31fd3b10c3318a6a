/*
 * Decides which of several competing writers sets the clock's time scale, and counts the holds
 * that stop game time. Handles carry only an id and look it up in the current Engine's list on
 * each call. Each scale write takes the next number from one shared counter, then Apply() picks
 * the highest and copies its value to the clock. Refresh() runs first in Write(), Release() and
 * the scale and hold queries, so entries of destroyed owners no longer count.
 */
#include "engine/core/TimeScaleOwners.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr const char* kPlainWriter = "Time.SetTimeScale";

// Ids start at 1, leaving 0 for an empty handle. The counter is shared by every Engine in the
// process, so a handle left from one Engine can't match an entry of the next.
std::uint64_t NextOwnerId() {
    static std::uint64_t next = 0;
    return ++next;
}

bool ValidScale(float scale, const std::string& who) {
    if (std::isfinite(scale) && scale >= 0.0f) return true;
    Log::Error("Time: timeScale must be 0 or above, got " + std::to_string(scale) + " from '" + who + "'");
    return false;
}

TimeScaleOwners* CurrentOwners() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &engine->timeScaleOwners() : nullptr;
}

}  // namespace

// ---- handles ----

TimeOwnerHandle& TimeOwnerHandle::operator=(TimeOwnerHandle&& other) noexcept {
    if (this != &other) {
        // The handle's own entry goes first; overwriting _id would leave it in the list with no
        // handle to release it. Quiet, because the entry may already have gone with its owner.
        if (_id != 0)
            if (TimeScaleOwners* owners = CurrentOwners()) owners->Release(_id, true);
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

TimeOwnerHandle::~TimeOwnerHandle() {
    if (_id != 0)
        if (TimeScaleOwners* owners = CurrentOwners()) owners->Release(_id, true);
}

bool TimeOwnerHandle::held() const {
    const TimeScaleOwners* owners = CurrentOwners();
    return owners != nullptr && owners->IsHeld(_id);
}

void TimeOwnerHandle::Release() {
    TimeScaleOwners* owners = CurrentOwners();
    if (owners != nullptr) {
        owners->Release(_id, false);
    } else {
        Log::Error("Time: a time owner was released without an Engine");
    }
    // Cleared in either case, so the destructor has nothing left to release and a second Release()
    // passes 0, which is logged.
    _id = 0;
}

bool TimeScaleClaim::Write(float scale) {
    TimeScaleOwners* owners = CurrentOwners();
    return owners != nullptr && owners->Write(id(), scale);
}

bool SlowMotionRun::Write(float scale) {
    TimeScaleOwners* owners = CurrentOwners();
    return owners != nullptr && owners->Write(id(), scale);
}

bool SlowMotionRun::holdsScale() const {
    const TimeScaleOwners* owners = CurrentOwners();
    return owners != nullptr && owners->IsHeld(id()) && !owners->IsYielded(id());
}

void SlowMotionRun::End() {
    Release();
}

// ---- the rule ----

TimeScaleOwners::TimeScaleOwners(FrameClock& clock) : _clock(clock) {}

std::uint64_t TimeScaleOwners::Add(std::string name, TimeOwnerKind kind, float scale, OwnerRef owner) {
    ENGINE_ASSERT_MAIN_THREAD("a time owner taken");
    Entry entry;
    entry.id = NextOwnerId();
    entry.name = std::move(name);
    entry.kind = kind;
    entry.scale = scale;
    entry.owner = owner;
    // Holds don't compete for the scale, so they get no write number. For the others it must be
    // set before Apply(), or the new entry would rank as 0 and lose.
    if (kind != TimeOwnerKind::Hold) entry.sequence = ++_sequence;
    _entries.push_back(std::move(entry));
    const std::uint64_t id = _entries.back().id;
    if (kind != TimeOwnerKind::Hold) Apply();
    return id;
}

TimeScaleClaim TimeScaleOwners::Claim(std::string name, float scale, OwnerRef owner) {
    // Checked before anything is added, so a refused value returns a handle with id 0 and the
    // scale stays as it was.
    if (!ValidScale(scale, name)) return {};
    return TimeScaleClaim(Add(std::move(name), TimeOwnerKind::Claim, scale, owner));
}

SlowMotionRun TimeScaleOwners::BeginSlowMotion(std::string name, float scale, OwnerRef owner) {
    if (!ValidScale(scale, name)) return {};
    return SlowMotionRun(Add(std::move(name), TimeOwnerKind::SlowMotion, scale, owner));
}

SuspensionHold TimeScaleOwners::Hold(std::string name, OwnerRef owner) {
    return SuspensionHold(Add(std::move(name), TimeOwnerKind::Hold, 1.0f, owner));
}

bool TimeScaleOwners::SetPlain(float scale) {
    ENGINE_ASSERT_MAIN_THREAD("Time::SetTimeScale");
    if (!ValidScale(scale, kPlainWriter)) return false;
    _plainScale = scale;
    _plainSequence = ++_sequence;
    Apply();
    return true;
}

TimeScaleOwners::Entry* TimeScaleOwners::Find(std::uint64_t id) {
    if (id == 0) return nullptr;
    for (Entry& entry : _entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

const TimeScaleOwners::Entry* TimeScaleOwners::Find(std::uint64_t id) const {
    return const_cast<TimeScaleOwners*>(this)->Find(id);
}

bool TimeScaleOwners::IsHeld(std::uint64_t id) const {
    const Entry* entry = Find(id);
    // A const query can't Refresh(), so the owner is tested here: its entry may still be in the
    // list.
    return entry != nullptr && entry->owner.IsAlive();
}

bool TimeScaleOwners::IsYielded(std::uint64_t id) const {
    const Entry* entry = Find(id);
    return entry != nullptr && entry->yielded;
}

bool TimeScaleOwners::Write(std::uint64_t id, float scale) {
    ENGINE_ASSERT_MAIN_THREAD("a time scale write");
    // Must come before Find(): erasing entries shifts the others, and a pointer taken earlier
    // could end up at the wrong one.
    Refresh();
    Entry* entry = Find(id);
    if (entry == nullptr) {
        Log::Error("Time: a write by a time owner that is no longer held");
        return false;
    }
    if (entry->kind == TimeOwnerKind::Hold) {
        Log::Error("Time: the suspension hold '" + entry->name + "' cannot write the time scale");
        return false;
    }
    // The exact comparison works because Apply() copies this same float into the clock. Example: a
    // run at 0.2 meets a claim at 0 and yields; when the claim is released the scale returns to
    // the plain 1, yet the run's writes still return false. A claim that also writes 0.2 does not
    // make it yield.
    if (entry->kind == TimeOwnerKind::SlowMotion && (entry->yielded || _clock.timeScale != entry->scale)) {
        entry->yielded = true;
        return false;
    }
    if (!ValidScale(scale, entry->name)) return false;
    entry->scale = scale;
    entry->sequence = ++_sequence;
    Apply();
    return true;
}

bool TimeScaleOwners::Release(std::uint64_t id, bool quiet) {
    ENGINE_ASSERT_MAIN_THREAD("a time owner released");
    Refresh();
    const auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    if (id == 0 || it == _entries.end()) {
        if (!quiet) Log::Error("Time: release of a time scale claim or suspension hold that is not held");
        return false;
    }
    const bool wrote = it->kind != TimeOwnerKind::Hold;
    _entries.erase(it);
    if (wrote) Apply();
    return true;
}

void TimeScaleOwners::Refresh() {
    const std::size_t before = _entries.size();
    if (before == 0) return;
    std::erase_if(_entries, [](const Entry& e) { return !e.owner.IsAlive(); });
    if (_entries.size() != before) Apply();
}

// Ranks by write number, not by order of taking. Example: claim A writes 0 as number 1, the plain
// value 1 is number 2, claim B writes 0.5 as number 3, so 0.5 is in force. When B goes, A's number
// 1 is below the plain 2 and the scale becomes 1.
void TimeScaleOwners::Apply() {
    const Entry* last = nullptr;
    for (const Entry& entry : _entries) {
        if (entry.kind == TimeOwnerKind::Hold || entry.yielded) continue;
        if (last == nullptr || entry.sequence > last->sequence) last = &entry;
    }
    if (last != nullptr && last->sequence > _plainSequence) {
        _clock.timeScale = last->scale;
        _lastWriter = last->name;
    } else {
        _clock.timeScale = _plainScale;
        _lastWriter = _plainSequence != 0 ? kPlainWriter : "";
    }
    // Done after the clock is set, since a run is judged against the new value. Nothing clears the
    // flag, so yielding lasts until the entry goes.
    for (Entry& entry : _entries)
        if (entry.kind == TimeOwnerKind::SlowMotion && entry.scale != _clock.timeScale) entry.yielded = true;
}

float TimeScaleOwners::scale() {
    Refresh();
    return _clock.timeScale;
}

std::size_t TimeScaleOwners::holdCount() {
    Refresh();
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.kind == TimeOwnerKind::Hold; }));
}

bool TimeScaleOwners::suspended() {
    return holdCount() > 0;
}

TimeOwnersView TimeScaleOwners::View() {
    Refresh();
    TimeOwnersView view;
    view.scale = _clock.timeScale;
    view.lastWriter = _lastWriter;
    std::vector<const Entry*> writers;
    for (const Entry& entry : _entries)
        if (entry.kind != TimeOwnerKind::Hold) writers.push_back(&entry);
    // A later Write() raises an entry's number without moving it in _entries, so list order alone
    // would not show who wrote last.
    std::stable_sort(writers.begin(), writers.end(),
                     [](const Entry* a, const Entry* b) { return a->sequence < b->sequence; });
    const auto add = [&view](const Entry& e) {
        view.owners.push_back(TimeOwnerView{e.name, e.kind, e.scale, e.yielded, e.owner.bound()});
    };
    for (const Entry* entry : writers) add(*entry);
    for (const Entry& entry : _entries)
        if (entry.kind == TimeOwnerKind::Hold) {
            add(entry);
            view.suspended = true;
        }
    return view;
}

}  // namespace engine
