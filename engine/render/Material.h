#pragma once
// A material: the name of the shader the desktop renderer draws with, its named float, colour and vector
// inputs and its enabled keywords. Materials are shared by std::shared_ptr between every renderer slot
// that uses them; changing a shared material changes all of them. A component that wants its own look
// takes a copy (Clone, or MeshRenderer::GetInstanceMaterial) and changes that.
//
// Reads of a property the material does not have, or of another type, give the zero value of the asked
// type (black, 0, (0, 0, 0, 0)) and log a warning once per material and property. Writes add the property;
// a write of another type than the property holds logs a warning and changes nothing.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialProperties.h"

namespace engine {

class Material {
public:
    explicit Material(std::string materialName = "Material", std::string shaderName = "Standard");
    static std::shared_ptr<Material> Create(std::string materialName = "Material", std::string shaderName = "Standard");

    std::string name;
    std::string shader;  // the shader the renderer looks up by name
    // The surface the desktop renderer textures it with: the name of one of the generated art's materials
    // ("wall_brick", "ground_snow"), whose colour and normal maps tile in world space over a primitive and
    // follow a mesh's own texture coordinates. Empty: a plain colour. Headless runs never read it.
    std::string texture;

    // A copy with the same shader, properties and keywords, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    bool HasProperty(std::string_view property) const { return HasProperty(MaterialPropertyId(property)); }
    bool HasProperty(int id) const { return _properties.Has(id); }

    float GetFloat(std::string_view property) const { return GetFloat(MaterialPropertyId(property)); }
    float GetFloat(int id) const;
    Color GetColor(std::string_view property) const { return GetColor(MaterialPropertyId(property)); }
    Color GetColor(int id) const;
    Vector4 GetVector(std::string_view property) const { return GetVector(MaterialPropertyId(property)); }
    Vector4 GetVector(int id) const;

    void SetFloat(std::string_view property, float value) { SetFloat(MaterialPropertyId(property), value); }
    void SetFloat(int id, float value);
    void SetColor(std::string_view property, Color value) { SetColor(MaterialPropertyId(property), value); }
    void SetColor(int id, Color value);
    void SetVector(std::string_view property, Vector4 value) { SetVector(MaterialPropertyId(property), value); }
    void SetVector(int id, Vector4 value);

    // Keywords switch shader variants on and off ("_EMISSION"). Empty names are ignored.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& Keywords() const { return _keywords; }

    const MaterialPropertySet& Properties() const { return _properties; }

private:
    void WarnOnce(int id, std::string_view what) const;

    MaterialPropertySet _properties;
    std::set<std::string, std::less<>> _keywords;
    mutable std::vector<int> _warned;  // property ids already warned about
};

}  // namespace engine
