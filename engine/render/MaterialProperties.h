#pragma once
// Named shader inputs as data: the float, colour and vector values a material carries and a per-renderer
// override block may replace. Names map to stable integer ids once (MaterialPropertyId), and every later
// read and write goes by id. The set is small and flat (a handful of entries per material), so lookups
// are linear. Main thread only, like everything that draws.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class MaterialPropertyType { Float, Color, Vector };

// "float", "color", "vector".
std::string_view MaterialPropertyTypeName(MaterialPropertyType type);

// The id of a property name (stable for the whole run and between runs). Also records the name, so the
// renderer and log lines can turn ids back into names.
int MaterialPropertyId(std::string_view name);
// The name recorded for an id; empty for an id no name was ever turned into.
std::string_view MaterialPropertyName(int id);

class MaterialPropertySet {
public:
    struct Entry {
        int id = 0;
        MaterialPropertyType type = MaterialPropertyType::Float;
        Vector4 value;  // float: x; colour: r, g, b, a as x, y, z, w
    };

    bool Has(int id) const { return Find(id) != nullptr; }
    bool Has(int id, MaterialPropertyType type) const;
    // The type of a present property.
    std::optional<MaterialPropertyType> TypeOf(int id) const;

    std::optional<float> GetFloat(int id) const;
    std::optional<Color> GetColor(int id) const;
    std::optional<Vector4> GetVector(int id) const;

    // Adds the property or replaces its value. False, and nothing changes, when the id already holds
    // another type.
    bool SetFloat(int id, float value);
    bool SetColor(int id, Color value);
    bool SetVector(int id, Vector4 value);

    // Copies every entry of other over this set (other's types win).
    void Overlay(const MaterialPropertySet& other);
    bool Remove(int id);
    void Clear() { _entries.clear(); }
    bool Empty() const { return _entries.empty(); }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    const Entry* Find(int id) const;
    bool Set(int id, MaterialPropertyType type, Vector4 value);

    std::vector<Entry> _entries;
};

}  // namespace engine
