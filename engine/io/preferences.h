#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Engine
{

// A persistent key-value store of integers, floats and strings, kept as one file. Every change is
// written at once through Files::WriteAtomic, so a crash never leaves a torn file. A file that cannot
// be read as preferences is reported once in the log and read as empty; the next change replaces it.
// An entry that cannot be read costs only itself, reported in the same way.
// A key holds one kind of value: reading it as another kind gives the default, setting it as
// another kind replaces it.
class Preferences
{
public:
    explicit Preferences(std::filesystem::path file);

    // The process-wide store, "preferences.json" in Folders::Data(), opened on first use.
    static Preferences& Shared();
    // Drops the shared store so that the next Shared() opens it again (a new data folder, tests).
    static void ResetShared();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Save() const;
    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
};

}  // namespace Engine
