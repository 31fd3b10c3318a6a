#pragma once
// Per-renderer overrides of material properties: values that replace the shared material's for one
// renderer (or one slot of it) without copying the material. A block is a plain value; renderers copy it
// in and out (MeshRenderer::SetPropertyBlock / GetPropertyBlock), so one block object can be reused for
// many renderers. Reads of absent properties give the zero value without a log line: a block is sparse by
// nature. A write of another type than an entry holds logs a warning and changes nothing.

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialProperties.h"

namespace engine {

class MaterialPropertyBlock {
public:
    bool IsEmpty() const { return _properties.Empty(); }
    void Clear() { _properties.Clear(); }

    bool HasProperty(std::string_view property) const { return _properties.Has(MaterialPropertyId(property)); }
    bool HasProperty(int id) const { return _properties.Has(id); }

    float GetFloat(std::string_view property) const { return GetFloat(MaterialPropertyId(property)); }
    float GetFloat(int id) const { return _properties.GetFloat(id).value_or(0.0f); }
    Color GetColor(std::string_view property) const { return GetColor(MaterialPropertyId(property)); }
    Color GetColor(int id) const { return _properties.GetColor(id).value_or(Color::Black()); }
    Vector4 GetVector(std::string_view property) const { return GetVector(MaterialPropertyId(property)); }
    Vector4 GetVector(int id) const { return _properties.GetVector(id).value_or(Vector4::Zero()); }

    void SetFloat(std::string_view property, float value) { SetFloat(MaterialPropertyId(property), value); }
    void SetFloat(int id, float value);
    void SetColor(std::string_view property, Color value) { SetColor(MaterialPropertyId(property), value); }
    void SetColor(int id, Color value);
    void SetVector(std::string_view property, Vector4 value) { SetVector(MaterialPropertyId(property), value); }
    void SetVector(int id, Vector4 value);

    const MaterialPropertySet& Properties() const { return _properties; }

private:
    void WarnMismatch(int id, std::string_view asked) const;

    MaterialPropertySet _properties;
};

}  // namespace engine
