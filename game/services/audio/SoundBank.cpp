/*
 * Turns a JSON manifest into shared audio clips and an event table. Each lookup first goes through
 * Read, which parses the manifest a single time into _files and _groups. Slot resolves the names
 * of a group entry through Clip, which loads a file on demand and caches it, and EventDatabase
 * builds its entries from Slot in turn. After a failed read both maps stay empty, so lookups
 * return nothing.
 */
#include "game/services/audio/SoundBank.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/assets/EnumNames.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace game {

namespace {
constexpr const char* kManifest = "sounds.json";
}

SoundBank::SoundBank(std::filesystem::path folder) : _folder(std::move(folder)) {}

SoundBank* SoundBank::Current() {
    engine::Engine* current = engine::Engine::TryCurrent();
    return current != nullptr ? current->GetSubsystem<SoundBank>() : nullptr;
}

bool SoundBank::ok() {
    Read();
    return _ok;
}

void SoundBank::Read() {
    if (_read) return;
    // Set before any work, so a failed read is neither retried nor logged again on later lookups.
    _read = true;
    if (_folder.empty()) {
        engine::Log::Warning("SoundBank: no sound folder was found; the game plays without sound.");
        return;
    }
    const std::filesystem::path path = _folder / kManifest;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("SoundBank: cannot read " + path.string() + "; the game plays without sound.");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, which fails the is_object()
    // test below.
    const nlohmann::json manifest = nlohmann::json::parse(text.str(), nullptr, false);
    // The order matters: operator[] on a const JSON object requires the key to exist, so
    // contains() must come first.
    if (!manifest.is_object() || !manifest.contains("clips") || !manifest["clips"].is_object()) {
        engine::Log::Error("SoundBank: " + path.string() + " is not a sound manifest; the game plays without sound.");
        return;
    }
    for (const auto& [name, clip] : manifest["clips"].items()) {
        if (clip.is_object() && clip.contains("file") && clip["file"].is_string()) {
            const std::string file = clip["file"].get<std::string>();
            // Files are names inside the folder, never paths out of it.
            if (file.find('/') == std::string::npos && file.find("..") == std::string::npos)
                _files[name] = file;
            else
                engine::Log::Error("SoundBank: clip '" + name + "' names a file outside the sound folder.");
        }
    }
    for (const auto& [group, slots] : manifest.items()) {
        if (group == "clips" || !slots.is_object()) continue;
        for (const auto& [key, names] : slots.items()) {
            if (!names.is_array()) continue;
            // Creates the list even when the array is empty, so an event without clips still gets
            // an entry in the event table.
            std::vector<std::string>& list = _groups[group][key];
            for (const auto& name : names)
                if (name.is_string()) list.push_back(name.get<std::string>());
        }
    }
    // Reached even if single clips or slots were skipped: it means that the manifest was usable,
    // not that every entry was.
    _ok = true;
}

engine::AudioClipPtr SoundBank::Clip(std::string_view name) {
    Read();
    if (auto cached = _clips.find(name); cached != _clips.end()) return cached->second;
    auto file = _files.find(name);
    if (file == _files.end()) {
        // Silent after a failed read, which has already logged its own message.
        if (_ok) engine::Log::Error("SoundBank: no clip named '" + std::string(name) + "'.");
        return nullptr;
    }
    engine::AudioClipPtr clip = engine::AudioClip::Load(_folder / file->second);
    // Stores whatever Load returned, so a name is loaded at most once.
    _clips.emplace(std::string(name), clip);
    return clip;
}

// Keeps manifest order and drops names that give no clip, so the result can be shorter than the
// list.
std::vector<engine::AudioClipPtr> SoundBank::Slot(std::string_view group, std::string_view key) {
    Read();
    std::vector<engine::AudioClipPtr> clips;
    auto g = _groups.find(group);
    if (g == _groups.end()) return clips;
    auto slot = g->second.find(key);
    if (slot == g->second.end()) return clips;
    for (const std::string& name : slot->second) {
        if (engine::AudioClipPtr clip = Clip(name)) clips.push_back(std::move(clip));
    }
    return clips;
}

// Gives the first clip that resolves, not strictly the first name: for ["a", "b"] with "a" unknown
// it returns "b". The whole slot is loaded on the way.
engine::AudioClipPtr SoundBank::FirstOf(std::string_view group, std::string_view key) {
    std::vector<engine::AudioClipPtr> clips = Slot(group, key);
    return clips.empty() ? nullptr : clips.front();
}

// The first call loads the clips of every recognised event; later calls return the same table,
// even if it came out empty.
std::shared_ptr<const AudioEventDatabase> SoundBank::EventDatabase() {
    if (_events) return _events;
    Read();
    auto database = std::make_shared<AudioEventDatabase>();
    if (auto events = _groups.find("events"); events != _groups.end()) {
        for (const auto& [name, clips] : events->second) {
            const std::optional<AudioEventType> type = engine::EnumFromName<AudioEventType>(name);
            if (!type) {
                engine::Log::Warning("SoundBank: unknown sound event '" + name + "' in the manifest.");
                continue;
            }
            AudioEventEntry entry{.eventType = *type, .clips = Slot("events", name)};
            database->events.push_back(std::move(entry));
        }
    }
    _events = database;
    return _events;
}

}  // namespace game
