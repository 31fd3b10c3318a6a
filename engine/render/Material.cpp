/*
 * Puts warnings and copying on top of a MaterialPropertySet, which does the storing and the type
 * checks. A getter turns a missing or mistyped property into a zero value, and a setter turns a
 * refused write into a log line. Both report through WarnOnce, which remembers ids per material,
 * so a read repeated each frame logs a single line.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

namespace {

// An id with no recorded name is shown as a number, so id 42 becomes #42.
std::string PropertyLabel(int id) {
    const std::string_view name = MaterialPropertyName(id);
    return name.empty() ? "#" + std::to_string(id) : "'" + std::string(name) + "'";
}

}  // namespace

Material::Material(std::string materialName, std::string shaderName)
    : name(std::move(materialName)), shader(std::move(shaderName)) {}

std::shared_ptr<Material> Material::Create(std::string materialName, std::string shaderName) {
    return std::make_shared<Material>(std::move(materialName), std::move(shaderName));
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    // The copy constructor also copied the list of warned ids; emptying it lets the instance
    // report its own problems under its new name.
    copy->_warned.clear();
    return copy;
}

// The list is keyed by id alone, so a failed read also silences a later mismatched write of the
// same property. It is mutable because the const getters add to it.
void Material::WarnOnce(int id, std::string_view what) const {
    if (std::find(_warned.begin(), _warned.end(), id) != _warned.end()) return;
    _warned.push_back(id);
    Log::Warning("Material '" + name + "': " + std::string(what));
}

float Material::GetFloat(int id) const {
    if (auto v = _properties.GetFloat(id)) return *v;
    WarnOnce(id, "has no float property " + PropertyLabel(id));
    return 0.0f;
}

Color Material::GetColor(int id) const {
    if (auto v = _properties.GetColor(id)) return *v;
    WarnOnce(id, "has no color property " + PropertyLabel(id));
    return Color::Black();
}

Vector4 Material::GetVector(int id) const {
    if (auto v = _properties.GetVector(id)) return *v;
    WarnOnce(id, "has no vector property " + PropertyLabel(id));
    return Vector4::Zero();
}

void Material::SetFloat(int id, float value) {
    if (!_properties.SetFloat(id, value)) {
        // Dereferencing TypeOf is valid here because a write is refused only when the id is
        // present with another type.
        WarnOnce(id, "property " + PropertyLabel(id) + " is a " +
                         std::string(MaterialPropertyTypeName(*_properties.TypeOf(id))) + ", not a float; unchanged");
    }
}

void Material::SetColor(int id, Color value) {
    if (!_properties.SetColor(id, value)) {
        WarnOnce(id, "property " + PropertyLabel(id) + " is a " +
                         std::string(MaterialPropertyTypeName(*_properties.TypeOf(id))) + ", not a color; unchanged");
    }
}

void Material::SetVector(int id, Vector4 value) {
    if (!_properties.SetVector(id, value)) {
        WarnOnce(id, "property " + PropertyLabel(id) + " is a " +
                         std::string(MaterialPropertyTypeName(*_properties.TypeOf(id))) + ", not a vector; unchanged");
    }
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!keyword.empty()) _keywords.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    // The set's std::less<> comparator lets find take the string_view without building a string.
    auto it = _keywords.find(keyword);
    if (it != _keywords.end()) _keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return _keywords.find(keyword) != _keywords.end();
}

}  // namespace engine
