/*
 * Writes override values into the block's own property set and logs each refused write. Unlike
 * Material, it keeps no record of earlier warnings, so a repeated mismatch logs every time.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {

void MaterialPropertyBlock::WarnMismatch(int id, std::string_view asked) const {
    const std::string_view name = MaterialPropertyName(id);
    // TypeOf has a value here because the setters call this only after a mismatch with an existing
    // entry.
    Log::Warning("MaterialPropertyBlock: property '" + std::string(name) + "' is a " +
                 std::string(MaterialPropertyTypeName(*_properties.TypeOf(id))) + ", not a " + std::string(asked) +
                 "; unchanged");
}

void MaterialPropertyBlock::SetFloat(int id, float value) {
    if (!_properties.SetFloat(id, value)) WarnMismatch(id, "float");
}

void MaterialPropertyBlock::SetColor(int id, Color value) {
    if (!_properties.SetColor(id, value)) WarnMismatch(id, "color");
}

void MaterialPropertyBlock::SetVector(int id, Vector4 value) {
    if (!_properties.SetVector(id, value)) WarnMismatch(id, "vector");
}

}  // namespace engine
