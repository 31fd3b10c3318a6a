/*
 * Binds a key and a default to a type, and picks the matching store call at compile time. The
 * objects are constants that hold no current value: each Get reads the store and each Set writes
 * to it, so two objects with the same key see the same data. Set makes no Save call of its own.
 */
#pragma once
// Typed preferences of the package over the engine's preference store: bool as int 1/0 (read as > 0),
// int, float, string, and 64-bit integers as decimal text (0 when the text does not parse). Get returns
// the default while the key is absent.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/prefs/PlayerPrefs.h"

namespace monetization {

// The key is a view, so its text must outlive the object; the string literals used below do.
template <class T>
struct Preferences {
    std::string_view Key;
    T DefaultValue{};

    T Get() const {
        // Tells an absent key from a stored zero: PersonalizedAds reads true before its first Set,
        // but false once 0 has been stored.
        if (!engine::PlayerPrefs::HasKey(Key)) return DefaultValue;
        if constexpr (std::is_same_v<T, bool>) {
            return engine::PlayerPrefs::GetInt(Key) > 0;
        } else if constexpr (std::is_same_v<T, int>) {
            return engine::PlayerPrefs::GetInt(Key);
        } else if constexpr (std::is_same_v<T, float>) {
            return engine::PlayerPrefs::GetFloat(Key);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return engine::PlayerPrefs::GetString(Key);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            const std::string text = engine::PlayerPrefs::GetString(Key);
            std::int64_t value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text has to be a number in range: "42" gives 42, while "42x" stops at the
            // x and gives 0. Text that fails gives 0 and not DefaultValue, because the key does
            // exist.
            return error == std::errc() && end == text.data() + text.size() ? value : 0;
        } else {
            return T{};
        }
    }

    void Set(const T& value) const {
        if constexpr (std::is_same_v<T, bool>) {
            engine::PlayerPrefs::SetInt(Key, value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, int>) {
            engine::PlayerPrefs::SetInt(Key, value);
        } else if constexpr (std::is_same_v<T, float>) {
            engine::PlayerPrefs::SetFloat(Key, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            engine::PlayerPrefs::SetString(Key, value);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            // Decimal text keeps the full 64-bit range and the sign, and is the form Get parses
            // back.
            engine::PlayerPrefs::SetString(Key, std::to_string(value));
        }
    }
};

namespace MonetizationPreferences {
// The key texts identify values already stored on devices. Changing one makes the old value
// unreachable, and Get falls back to the default.
inline constexpr Preferences<bool> PrivacyPolicy{"VQPrefs_PrivacyPolicy", false};
inline constexpr Preferences<bool> ConsentEuropeanArea{"VQPrefs_ConsentEuropeanArea", false};
inline constexpr Preferences<int> SessionCount{"VQPrefs_SessionCount", 0};
inline constexpr Preferences<bool> AdsRemoved{"AdsRemoved", false};
inline constexpr Preferences<bool> HasUserConsent_UMP{"VQPrefs_HasUserConsent_UMP", false};
inline constexpr Preferences<bool> PersonalizedAds{"VQPrefs_PersonalizedAds", true};
inline constexpr Preferences<bool> RestorePurchaseOnce{"VQPrefs_RestoreIAP", false};
}  // namespace MonetizationPreferences

}  // namespace monetization
