/*
 * Stores typed shader inputs in a flat list with at most one entry per id, and turns property
 * names into those ids by hashing. Setters pack a float, colour or vector into one Vector4 beside
 * a type tag, and getters unpack it only when the tag matches. The names behind the ids live in
 * one table shared by the whole process.
 */
#include "engine/render/MaterialProperties.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

std::string_view MaterialPropertyTypeName(MaterialPropertyType type) {
    switch (type) {
        case MaterialPropertyType::Float:
            return "float";
        case MaterialPropertyType::Color:
            return "color";
        case MaterialPropertyType::Vector:
            return "vector";
    }
    return "float";
}

namespace {

// A function-local static is built on first use, so ids can be requested during the static
// initialisation of other files.
std::unordered_map<int, std::string>& Names() {
    static std::unordered_map<int, std::string> names;
    return names;
}

}  // namespace

// This is 32-bit FNV-1a, which depends only on the bytes of the name, so ids do not vary with the
// order of calls. An empty name yields the starting value, which is -2128831035 as an int.
int MaterialPropertyId(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // Without the unsigned cast, a byte above 127 could sign-extend and change the upper bits
        // of the hash on platforms where char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    const int id = static_cast<int>(hash);
    // try_emplace leaves an existing record alone, so repeated calls keep the first string stored.
    Names().try_emplace(id, name);
    return id;
}

std::string_view MaterialPropertyName(int id) {
    auto it = Names().find(id);
    // The view points into the table; it stays valid because entries are never erased and
    // rehashing does not move them.
    return it == Names().end() ? std::string_view() : std::string_view(it->second);
}

const MaterialPropertySet::Entry* MaterialPropertySet::Find(int id) const {
    for (const Entry& e : _entries) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

bool MaterialPropertySet::Has(int id, MaterialPropertyType type) const {
    const Entry* e = Find(id);
    return e != nullptr && e->type == type;
}

std::optional<MaterialPropertyType> MaterialPropertySet::TypeOf(int id) const {
    const Entry* e = Find(id);
    if (e == nullptr) return std::nullopt;
    return e->type;
}

std::optional<float> MaterialPropertySet::GetFloat(int id) const {
    const Entry* e = Find(id);
    if (e == nullptr || e->type != MaterialPropertyType::Float) return std::nullopt;
    return e->value.x;
}

std::optional<Color> MaterialPropertySet::GetColor(int id) const {
    const Entry* e = Find(id);
    if (e == nullptr || e->type != MaterialPropertyType::Color) return std::nullopt;
    return Color{e->value.x, e->value.y, e->value.z, e->value.w};
}

std::optional<Vector4> MaterialPropertySet::GetVector(int id) const {
    const Entry* e = Find(id);
    if (e == nullptr || e->type != MaterialPropertyType::Vector) return std::nullopt;
    return e->value;
}

bool MaterialPropertySet::Set(int id, MaterialPropertyType type, Vector4 value) {
    for (Entry& e : _entries) {
        if (e.id != id) continue;
        // A property's type is fixed by its first write; only Overlay, or removing the entry
        // first, can change it.
        if (e.type != type) return false;
        e.value = value;
        return true;
    }
    _entries.push_back(Entry{id, type, value});
    return true;
}

bool MaterialPropertySet::SetFloat(int id, float value) {
    return Set(id, MaterialPropertyType::Float, Vector4{value, 0.0f, 0.0f, 0.0f});
}

bool MaterialPropertySet::SetColor(int id, Color value) {
    return Set(id, MaterialPropertyType::Color, Vector4{value.r, value.g, value.b, value.a});
}

bool MaterialPropertySet::SetVector(int id, Vector4 value) {
    return Set(id, MaterialPropertyType::Vector, value);
}

void MaterialPropertySet::Overlay(const MaterialPropertySet& other) {
    for (const Entry& o : other._entries) {
        bool replaced = false;
        for (Entry& e : _entries) {
            if (e.id == o.id) {
                // Copies the whole entry, type included, which Set would refuse: a float overlaid
                // by a colour of the same id becomes a colour.
                e = o;
                replaced = true;
                break;
            }
        }
        if (!replaced) _entries.push_back(o);
    }
}

bool MaterialPropertySet::Remove(int id) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->id == id) {
            // erase invalidates the iterator, so the loop must end here; ids are unique, so
            // nothing further could match.
            _entries.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace engine
