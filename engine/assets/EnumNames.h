#pragma once
// Names for the members of an enum, given once by whoever owns the enum, so data files, preference keys and
// log lines can spell values by name. Specialise EnumNames with a table:
//
//   template <> struct engine::EnumNames<game::WeaponPart> {
//       static constexpr engine::EnumEntry<game::WeaponPart> entries[] = {
//           {game::WeaponPart::Barrel, "Barrel"}, {game::WeaponPart::Scope, "Scope"}};
//   };
//
// Lookups are linear over the table: fine for the handful of members game enums have.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialise with `static constexpr EnumEntry<E> entries[] = {...};`.
template <typename E>
struct EnumNames;

template <typename E>
concept HasEnumNames = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

// The member's name; empty when the value is not in the table.
template <HasEnumNames E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.value == value) return entry.name;
    return {};
}

// The member's name, or its number when the value is not in the table: for log lines.
template <HasEnumNames E>
std::string EnumToString(E value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// The member with this exact (case-sensitive) name, if any.
template <HasEnumNames E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// "A, B, C": the accepted names, for error messages.
template <HasEnumNames E>
std::string EnumNameList() {
    std::string list;
    for (const auto& entry : EnumNames<E>::entries) {
        if (!list.empty()) list += ", ";
        list += entry.name;
    }
    return list;
}

}  // namespace engine
