#pragma once
// How a data-asset struct maps to JSON, written once next to the struct:
//
//   struct EnemyConfig { float health = 100; int reward = 10; EnemyKind kind = EnemyKind::Grunt; ... };
//   template <> struct engine::AssetSchema<EnemyConfig> {
//       static void Describe(engine::AssetFields<EnemyConfig>& f) {
//           f.Field("health", &EnemyConfig::health).Min(0);
//           f.Field("reward", &EnemyConfig::reward).Min(0).Max(100000);
//           f.Field("kind", &EnemyConfig::kind);
//       }
//   };
//
// Field types: bool, any integer type, float, double, std::string; Vector2/3/4 (arrays of numbers); Color
// ("#RRGGBB[AA]" or an array of 3 or 4 numbers in 0..1); Quaternion (an array of 3 Euler angles in degrees);
// enums with an EnumNames table (by member name); other described structs (objects); and std::vector,
// std::optional (null or absent reads empty) and std::map<std::string, ...> of any of these.
// Min/Max bound numbers, including the numbers inside vectors, optionals and maps. File() marks a string that
// names another asset file, which must exist.
//
// Reading is strict and loud: a wrong type or an out-of-range value reports one error naming the field path and
// keeps that field's default (a bad element of a list becomes a default element); absent fields keep their
// default silently unless marked Required(); unknown keys report a warning. Problems go to AssetProblems.
// The struct's own member initialisers are the defaults.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/AssetProblems.h"
#include "engine/assets/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class JsonPositions;

template <typename T>
class AssetFields;

// Specialise with `static void Describe(AssetFields<T>& fields)`.
template <typename T>
struct AssetSchema;

template <typename T>
concept HasAssetSchema = requires(AssetFields<T>& fields) {
    AssetSchema<T>::Describe(fields);
};

namespace detail {

// The state of one read: which file, its text while it is being read (so that each problem names the line
// and column of its field), and where problems are reported.
class AssetReader {
public:
    explicit AssetReader(std::string file) : _file(std::move(file)) {}
    const std::string& File() const { return _file; }
    // The text being read; problems reported while it is set carry the position of their field. The text
    // must outlive the setting (clear it with an empty view).
    void SetText(std::string_view text);
    // `placed`: look up the field's line and column (a message that states its own position says false).
    void Error(std::string field, std::string message, bool placed = true);
    void Warning(std::string field, std::string message);
    std::size_t ErrorCount() const { return _errors; }

private:
    void Report(LogLevel level, std::string field, std::string message, bool placed);

    std::string _file;
    std::size_t _errors = 0;
    std::string_view _text;
    std::shared_ptr<const JsonPositions> _positions;  // walked on the first placed problem
};

struct NumberRange {
    std::optional<double> min, max;
};

// "a string", "an integer", ...: what a JSON value is, for messages.
std::string JsonKind(const nlohmann::json& value);
std::string JoinField(const std::string& path, std::string_view key);
std::string IndexField(const std::string& path, std::size_t index);
std::string NumberText(double value);
// Range check shared by every number; reports and returns false when outside.
bool CheckRange(double value, const NumberRange& range, AssetReader& reader, const std::string& path);
bool ReadColor(const nlohmann::json& j, Color& out, AssetReader& reader, const std::string& path);
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t count, AssetReader& reader, const std::string& path,
                const char* what);

template <typename M>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <typename M>
struct IsOptional : std::false_type {};
template <typename E>
struct IsOptional<std::optional<E>> : std::true_type {};
template <typename M>
struct IsStringMap : std::false_type {};
template <typename E, typename C, typename A>
struct IsStringMap<std::map<std::string, E, C, A>> : std::true_type {};

// The element type once lists, optionals and maps are looked through: what Min/Max apply to.
template <typename M>
struct LeafOf {
    using Type = M;
};
template <typename E, typename A>
struct LeafOf<std::vector<E, A>> : LeafOf<E> {};
template <typename E>
struct LeafOf<std::optional<E>> : LeafOf<E> {};
template <typename E, typename C, typename A>
struct LeafOf<std::map<std::string, E, C, A>> : LeafOf<E> {};

// A field marked File(): a non-empty value must name a file under the asset root; reports when it does not.
void CheckFileReference(const std::string& value, AssetReader& reader, const std::string& path);
template <typename M>
void CheckFileReferences(const M& value, AssetReader& reader, const std::string& path) {
    if constexpr (std::is_same_v<M, std::string>) {
        CheckFileReference(value, reader, path);
    } else if constexpr (IsVector<M>::value) {
        for (std::size_t i = 0; i < value.size(); ++i) CheckFileReferences(value[i], reader, IndexField(path, i));
    } else if constexpr (IsOptional<M>::value) {
        if (value) CheckFileReferences(*value, reader, path);
    } else {
        static_assert(sizeof(M) == 0, "File() applies to strings, or lists and optionals of strings");
    }
}

template <typename T>
void ReadObject(const nlohmann::json& j, T& out, AssetReader& reader, const std::string& path);

// Reads j into out; returns false (out untouched, one problem reported) when j does not fit.
template <typename M>
bool ReadValue(const nlohmann::json& j, M& out, AssetReader& reader, const std::string& path,
               const NumberRange& range) {
    using nlohmann::json;
    if constexpr (std::is_same_v<M, bool>) {
        if (!j.is_boolean()) {
            reader.Error(path, "expected true or false, found " + JsonKind(j));
            return false;
        }
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<M>) {
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (d != std::floor(d)) {
                reader.Error(path, "expected an integer, found the number " + NumberText(d));
                return false;
            }
        } else if (!j.is_number_integer()) {
            reader.Error(path, "expected an integer, found " + JsonKind(j));
            return false;
        }
        const double asDouble = j.get<double>();
        bool fits = false;
        if (j.is_number_unsigned())
            fits = std::in_range<M>(j.get<std::uint64_t>());
        else if (j.is_number_integer())
            fits = std::in_range<M>(j.get<std::int64_t>());
        else
            fits = asDouble >= static_cast<double>(std::numeric_limits<M>::min()) &&
                   asDouble < static_cast<double>(std::numeric_limits<M>::max()) + 1.0;
        if (!fits) {
            reader.Error(path, NumberText(asDouble) + " does not fit the field's integer type");
            return false;
        }
        if (!CheckRange(asDouble, range, reader, path)) return false;
        if (j.is_number_unsigned())
            out = static_cast<M>(j.get<std::uint64_t>());
        else if (j.is_number_integer())
            out = static_cast<M>(j.get<std::int64_t>());
        else
            out = static_cast<M>(asDouble);
        return true;
    } else if constexpr (std::is_floating_point_v<M>) {
        if (!j.is_number()) {
            reader.Error(path, "expected a number, found " + JsonKind(j));
            return false;
        }
        const double d = j.get<double>();
        if (std::abs(d) > static_cast<double>(std::numeric_limits<M>::max())) {
            reader.Error(path, NumberText(d) + " is too large for the field");
            return false;
        }
        if (!CheckRange(d, range, reader, path)) return false;
        out = static_cast<M>(d);
        return true;
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!j.is_string()) {
            reader.Error(path, "expected a string, found " + JsonKind(j));
            return false;
        }
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<M, Vector2>) {
        float v[2];
        if (!ReadFloats(j, v, 2, reader, path, "an array of 2 numbers")) return false;
        out = {v[0], v[1]};
        return true;
    } else if constexpr (std::is_same_v<M, Vector3>) {
        float v[3];
        if (!ReadFloats(j, v, 3, reader, path, "an array of 3 numbers")) return false;
        out = {v[0], v[1], v[2]};
        return true;
    } else if constexpr (std::is_same_v<M, Vector4>) {
        float v[4];
        if (!ReadFloats(j, v, 4, reader, path, "an array of 4 numbers")) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    } else if constexpr (std::is_same_v<M, Quaternion>) {
        float v[3];
        if (!ReadFloats(j, v, 3, reader, path, "an array of 3 Euler angles")) return false;
        out = Quaternion::Euler(v[0], v[1], v[2]);
        return true;
    } else if constexpr (std::is_same_v<M, Color>) {
        return ReadColor(j, out, reader, path);
    } else if constexpr (std::is_enum_v<M>) {
        static_assert(HasEnumNames<M>, "an enum field needs an engine::EnumNames table");
        if (!j.is_string()) {
            reader.Error(path, "expected one of " + EnumNameList<M>() + ", found " + JsonKind(j));
            return false;
        }
        const auto value = EnumFromName<M>(j.get_ref<const std::string&>());
        if (!value) {
            reader.Error(path, "expected one of " + EnumNameList<M>() + ", found \"" + j.get<std::string>() + "\"");
            return false;
        }
        out = *value;
        return true;
    } else if constexpr (IsVector<M>::value) {
        if (!j.is_array()) {
            reader.Error(path, "expected an array, found " + JsonKind(j));
            return false;
        }
        M result;
        result.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // A hole in a list of records is dropped, not filled with a default record: a default would be
            // counted and looked up as if authored (a level with no number and no scene, say).
            if constexpr (HasAssetSchema<typename M::value_type>) {
                if (j[i].is_null()) {
                    reader.Error(IndexField(path, i), "null entry dropped from the list");
                    continue;
                }
            }
            typename M::value_type element{};
            ReadValue(j[i], element, reader, IndexField(path, i), range);
            result.push_back(std::move(element));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsOptional<M>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename M::value_type value = out.has_value() ? *out : typename M::value_type{};
        if (!ReadValue(j, value, reader, path, range)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsStringMap<M>::value) {
        if (!j.is_object()) {
            reader.Error(path, "expected an object, found " + JsonKind(j));
            return false;
        }
        M result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename M::mapped_type element{};
            ReadValue(it.value(), element, reader, JoinField(path, it.key()), range);
            result.emplace(it.key(), std::move(element));
        }
        out = std::move(result);
        return true;
    } else if constexpr (HasAssetSchema<M>) {
        if (!j.is_object()) {
            reader.Error(path, "expected an object, found " + JsonKind(j));
            return false;
        }
        ReadObject(j, out, reader, path);
        return true;
    } else {
        static_assert(sizeof(M) == 0, "unsupported asset field type (describe it with engine::AssetSchema)");
    }
}

}  // namespace detail

// Options of one described field; returned by AssetFields::Field for chaining.
template <typename T, typename M>
class AssetField {
public:
    AssetField(detail::NumberRange& range, bool& required, bool& file)
        : _range(range), _required(required), _file(file) {}
    // Smallest / largest accepted value (numbers only, or lists, optionals and maps of numbers).
    AssetField& Min(double value) {
        static_assert(std::is_arithmetic_v<typename detail::LeafOf<M>::Type>, "Min applies to numbers only");
        _range.min = value;
        return *this;
    }
    AssetField& Max(double value) {
        static_assert(std::is_arithmetic_v<typename detail::LeafOf<M>::Type>, "Max applies to numbers only");
        _range.max = value;
        return *this;
    }
    // An absent key is reported as an error (the default is still used).
    AssetField& Required() {
        _required = true;
        return *this;
    }
    // The value names another file under the asset root (strings, or lists and optionals of strings): one that
    // does not exist is an error, at load and in the data check. An empty value names nothing.
    AssetField& File() {
        using Leaf = typename detail::LeafOf<M>::Type;
        static_assert(std::is_same_v<Leaf, std::string>, "File applies to strings only");
        _file = true;
        return *this;
    }

private:
    detail::NumberRange& _range;
    bool& _required;
    bool& _file;
};

// The list of described fields of T, filled by AssetSchema<T>::Describe.
template <typename T>
class AssetFields {
public:
    struct Entry {
        std::string name;
        detail::NumberRange range;
        bool required = false;
        bool file = false;
        std::function<void(const nlohmann::json&, T&, detail::AssetReader&, const std::string&, const Entry&)> read;
    };

    // Describes member under the JSON key name (once per key: a second description is an error and is ignored).
    template <typename M>
    AssetField<T, M> Field(std::string_view name, M T::*member) {
        const bool duplicate = Find(name) != nullptr;
        if (duplicate) Log::Error("AssetSchema: the key \"" + std::string(name) + "\" is described twice");
        auto entry = std::make_unique<Entry>();
        entry->name = std::string(name);
        if (!duplicate)
            entry->read = [member](const nlohmann::json& j, T& object, detail::AssetReader& reader,
                                   const std::string& path, const Entry& self) {
                if (detail::ReadValue(j, object.*member, reader, path, self.range) && self.file) {
                    if constexpr (std::is_same_v<typename detail::LeafOf<M>::Type, std::string>)
                        detail::CheckFileReferences(object.*member, reader, path);
                }
            };
        _entries.push_back(std::move(entry));
        return AssetField<T, M>(_entries.back()->range, _entries.back()->required, _entries.back()->file);
    }

    const Entry* Find(std::string_view name) const {
        for (const auto& e : _entries)
            if (e->name == name) return e.get();
        return nullptr;
    }
    const std::vector<std::unique_ptr<Entry>>& Entries() const { return _entries; }

    // The described fields of T, built on first use.
    static const AssetFields& Get() {
        static const AssetFields fields = [] {
            AssetFields f;
            AssetSchema<T>::Describe(f);
            return f;
        }();
        return fields;
    }

private:
    std::vector<std::unique_ptr<Entry>> _entries;
};

namespace detail {

template <typename T>
void ReadObject(const nlohmann::json& j, T& out, AssetReader& reader, const std::string& path) {
    const AssetFields<T>& fields = AssetFields<T>::Get();
    for (const auto& entry : fields.Entries()) {
        if (!entry->read) continue;  // a duplicate description
        const auto it = j.find(entry->name);
        const std::string field = JoinField(path, entry->name);
        if (it == j.end()) {
            if (entry->required) reader.Error(field, "required field is missing");
            continue;
        }
        entry->read(*it, out, reader, field, *entry);
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!fields.Find(it.key())) reader.Warning(JoinField(path, it.key()), "unknown key, ignored");
}

}  // namespace detail

}  // namespace engine
