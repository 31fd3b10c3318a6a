#pragma once
// Data assets: plain structs described by an AssetSchema, loaded from JSON files under the asset root. Each file
// is loaded once per type and shared by pointer: changes made in memory are seen by every holder and are never
// written back. Loading always yields a usable object: a missing file, bad JSON, a wrong type, an
// out-of-range value or a reference to a file that does not exist reports an error naming the file, the field
// and its line and column, and keeps the defaults (see AssetSchema.h). JSON files may contain // and /* */ comments.
//
// The cache, the root and the registrations belong to the current Engine (they go with it), and are touched
// on the main thread only; every call needs an Engine. The program sets the root right after constructing its
// Engine; tests point it at their own folder.
//
// For the data check, asset types register the files they own (Register<T>), and CheckRegistered() reads all
// of them afresh, reporting every problem (install an AssetProblems collector to gather them).

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/AssetProblems.h"
#include "engine/assets/AssetSchema.h"

namespace engine {

class Assets {
public:
    // Folder the relative paths start from (default "assets", relative to the working folder). A different
    // folder forgets the cache.
    static void SetRoot(std::string folder);
    static const std::string& Root();
    // Root plus relative path, as shown in problem reports ("assets/levels/mission1.json").
    static std::string DisplayPath(std::string_view relativePath);

    // The shared T read from root/relativePath, loaded on first request; never null.
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& relativePath);
    // True when T for this path is already in the cache.
    template <typename T>
    static bool IsLoaded(const std::string& relativePath) {
        return FindCached(NormalisePath(relativePath), typeid(T)) != nullptr;
    }
    // Reads a fresh T from JSON text (not cached); sourceName stands for the file in reports.
    template <typename T>
    static std::shared_ptr<T> Parse(std::string_view jsonText, std::string_view sourceName = "<text>");
    // Reads JSON text into an existing object, changing only the fields present; returns false on any error.
    template <typename T>
    static bool ParseInto(T& target, std::string_view jsonText, std::string_view sourceName = "<text>");
    // Reads root/relativePath into an existing object, uncached; returns false on any error.
    template <typename T>
    static bool LoadInto(T& target, const std::string& relativePath);

    // Forgets every cached asset (holders keep their pointers).
    static void Clear();

    // Declares that the file, or with a trailing '/' every .json file below the folder, holds a T.
    template <typename T>
    static void Register(std::string relativePath);
    // Reads every registered file afresh (uncached) and reports every problem; JSON files under the root that
    // no registration claims are reported as warnings. Returns the number of errors.
    static std::size_t CheckRegistered();
    // Drops every registration.
    static void ClearRegistrations();
    // Declares files (as Register does) read by a loader of their own, which CheckRegistered calls with each
    // file's relative path; `check` reports through AssetProblems and returns its number of errors.
    static void RegisterChecker(std::string relativePath, std::function<std::size_t(const std::string&)> check);

private:
    static std::string NormalisePath(std::string_view relativePath);
    static std::shared_ptr<void> FindCached(const std::string& path, std::type_index type);
    static void StoreCached(const std::string& path, std::type_index type, std::shared_ptr<void> asset);
    // Reads the file text; reports a missing or unreadable file.
    static std::optional<std::string> ReadFile(const std::string& relativePath, detail::AssetReader& reader);
    // Parses JSON; reports bad JSON and a top level that is not an object.
    static std::optional<nlohmann::json> ParseJson(std::string_view text, detail::AssetReader& reader);

    template <typename T>
    static bool ReadText(T& target, std::optional<std::string> text, detail::AssetReader& reader) {
        if (!text) return false;
        reader.SetText(*text);
        if (auto json = ParseJson(*text, reader)) detail::ReadObject(*json, target, reader, "");
        reader.SetText({});
        return reader.ErrorCount() == 0;
    }
};

template <typename T>
std::shared_ptr<T> Assets::Load(const std::string& relativePath) {
    static_assert(HasAssetSchema<T>, "Assets::Load needs an engine::AssetSchema for the type");
    const std::string path = NormalisePath(relativePath);
    if (auto cached = FindCached(path, typeid(T))) return std::static_pointer_cast<T>(cached);
    auto asset = std::make_shared<T>();
    detail::AssetReader reader(DisplayPath(path));
    ReadText(*asset, ReadFile(path, reader), reader);
    StoreCached(path, typeid(T), asset);
    return asset;
}

template <typename T>
bool Assets::LoadInto(T& target, const std::string& relativePath) {
    static_assert(HasAssetSchema<T>, "Assets::LoadInto needs an engine::AssetSchema for the type");
    const std::string path = NormalisePath(relativePath);
    detail::AssetReader reader(DisplayPath(path));
    return ReadText(target, ReadFile(path, reader), reader);
}

template <typename T>
bool Assets::ParseInto(T& target, std::string_view jsonText, std::string_view sourceName) {
    static_assert(HasAssetSchema<T>, "Assets::ParseInto needs an engine::AssetSchema for the type");
    detail::AssetReader reader{std::string(sourceName)};
    return ReadText(target, std::string(jsonText), reader);
}

template <typename T>
std::shared_ptr<T> Assets::Parse(std::string_view jsonText, std::string_view sourceName) {
    auto asset = std::make_shared<T>();
    ParseInto(*asset, jsonText, sourceName);
    return asset;
}

template <typename T>
void Assets::Register(std::string relativePath) {
    static_assert(HasAssetSchema<T>, "Assets::Register needs an engine::AssetSchema for the type");
    RegisterChecker(std::move(relativePath), [](const std::string& file) -> std::size_t {
        T scratch;
        detail::AssetReader reader(DisplayPath(file));
        ReadText(scratch, ReadFile(file, reader), reader);
        return reader.ErrorCount();
    });
}

}  // namespace engine
